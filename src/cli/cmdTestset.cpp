// tallymere-cli testset: the test sets dialog without windows — list the
// saved sets, read and write .tsf files, and score sheets into a saved set.
#include "CliArgs.h"
#include "CliCommands.h"
#include "CliDatabase.h"
#include "CliExchange.h"
#include "CliPrompts.h"
#include "CliScoreRun.h"
#include "CliTestSets.h"
#include "CliText.h"
#include "EUserError.h"
#include "TDbConnection.h"
#include "TDbLiveQuery.h"
#include "TestSession.h"
#include "uCorrectionStore.h"
#include "uDatabaseStart.h"
#include "uExchangeLoad.h"
#include "uSheetOverrides.h"
#include "uTestSetFile.h"
#include "uTestSetStore.h"

#include <ostream>

namespace {
// Handles the test-set command's five actions against the local database: list, import, export,
// save and audit. Run sends "save" to Save before any parsing, because save takes the score
// options, which this parser does not know. The other four actions are checked for their argument
// counts, and then the database is opened with prompts that answer yes or no according to
// --answer. Import and export go through the generic exchange functions. kSets tells those
// functions which table, key and name columns to use and which loader and writer to call. Save
// scores with ScoreSession, then stores the session's records, the profile number and the
// corrections under the given name.
const std::string kUsage =
    std::string("Usage: tallymere-cli testset list [--db FILE]\n"
                "       tallymere-cli testset import FILE.tsf [--db FILE] [--answer yes|no]\n"
                "       tallymere-cli testset export (NAME | --number N) --out FILE.tsf [--db FILE]\n"
                "       tallymere-cli testset save NAME [--db FILE] [--overrides FILE] [score options]\n"
                "                                  STUDENT_FILES_OR_FOLDERS...\n"
                "       tallymere-cli testset audit NAME [--db FILE]\n"
                "The saved test sets of the local database:\n"
                "  list             one line per set of type TEST: number TAB name TAB questions;\n"
                "                   control characters in a name are shown as \\xNN and a backslash as \\\\\n"
                "  import           reads a test set file as \"Load Test Set From .tsf File\" does;\n"
                "                   each message goes to stderr as its whole text. Exit status 2 when a\n"
                "                   section could not be loaded or nothing could be read\n"
                "  export           writes the set named NAME (exactly) or numbered N as a .tsf file\n"
                "  save             scores like \"score\" (same options) and saves the records as\n"
                "                   the set NAME, replacing a set of that name; the corrections of\n"
                "                   --overrides are saved with it\n"
                "  audit            the teacher's corrections of the set NAME (exactly), in the order\n"
                "                   made, as tab-separated lines under the heading\n"
                "                   TestSet Record ID What Read Set User Time File Page\n"
                "                   (What: the question number or ID; Read and Set: - blank, ? two or\n"
                "                   more marks; control characters shown as \\xNN)\n"
                "  --answer yes|no  the answer to every \"continue loading?\" question (yes)\n"
                "  --out FILE       the file to write\n"
                "  save takes the options of \"score\" (tallymere-cli score --help)\n") +
    kDbUsage;

int List(TDbConnection &conn, std::ostream &out) {
  // The live query follows the database, and OpenTestSetList decides which sets appear.
  TDbLiveQuery list(conn);
  OpenTestSetList(list);
  for (list.First(); !list.Eof(); list.Next())
    out << list.AsString("DSID") << "\t" << PrintableText(list.AsString("DSName")) << "\t"
        << list.AsString("DSNumQuest") << "\n";
  return 0;
}

// Every set can be written, whatever its kind: a set read from a file keeps its own.
void WriteSet(TDbConnection &conn, const TDbCursor &row, const std::string &path) { WriteTestSetFile(conn, row, path); }
// The generic import and export take the set's label, table, key and name columns, the loader and
// this writer from here.
const TCliExchange kSets{"test set", "DataSets", "DSID", "DSName", &LoadTestSetFile, &WriteSet};

// "audit NAME": the corrections of a saved set, for checking who changed what.
int Audit(TDbConnection &conn, const std::string &name, std::ostream &out) {
  TDbLiveQuery list(conn);
  OpenTestSetList(list);
  // This puts the query on the named set, so the DSID read below belongs to that set.
  LocateTestSet(list, name);
  out << kCorrectionAuditHeading << "\n";
  for (const TCorrection &c : ReadCorrections(conn, list.AsInteger("DSID")))
    out << PrintableText(name) << "\t" << c.RecNo << "\t" << c.StudentId << "\t"
        << (c.Question == kIdQuestion ? std::string("ID") : std::to_string(c.Question)) << "\t" << PrintableText(c.Read)
        << "\t" << PrintableText(c.Set) << "\t" << PrintableText(c.User) << "\t" << PrintableText(c.Time) << "\t"
        << PrintableText(c.File) << "\t" << c.Page << "\n";
  return 0;
}

// "save NAME [score options] FILES...": scored like "score", then saved.
int Save(const std::vector<std::string> &argv, std::ostream &out, std::ostream &err) {
  // rfind with position 0 tests whether the word starts with "--", so "save --jobs 4" is refused
  // as having no name.
  if (argv.empty() || argv[0].rfind("--", 0) == 0) throw ECliUsage{"save needs the NAME of the set first"};
  const std::string name = argv[0];
  std::set<std::string> values = ScoreValueOptions(), flags = ScoreFlagOptions();
  values.insert("overrides");
  // The name is dropped, and the rest is parsed with the score options plus --overrides.
  TCliArgs args(std::vector<std::string>(argv.begin() + 1, argv.end()), values, flags);
  const TScoreOptions options = ReadScoreOptions(args);
  TConsolePrompts prompts(err);
  TDbConnection conn;
  // The database is opened before any sheet is scored, so a database that fails to open stops the
  // run without reading sheets.
  OpenCliDatabase(conn, args, prompts);
  TSilentSound sound;
  TestSession session(prompts, sound);
  int status = 0;
  try {
    status = ScoreSession(session, options, prompts);
  } catch (const EOverrideRefused &e) {
    return RefusedOverrides("testset", e, err);
  }
  TDbLiveQuery profiles(conn), sets(conn);
  OpenProfileList(profiles);
  // The profile is looked up only when one was named. The number stored is 0 only when the profile
  // list is empty.
  if (!options.Profile.empty()) profiles.Locate("PFName", options.Profile);
  OpenTestSetList(sets);
  SaveTestSet(conn, sets, name,
              {session.kbmData, session.RelevantQuestions, session.TestName, session.TestID,
               profiles.IsEmpty() ? 0 : profiles.AsInteger("PFNo"), TodayDate(), &session.Corrections.All()});
  // The number printed is the DSID read from the sets query after saving.
  out << "saved " << session.kbmData.RecordCount() << " records as test set " << sets.AsString("DSID") << "\t" << name
      << "\n";
  // The records are saved even after a failed sheet, and the scoring status is returned
  // afterwards.
  return status;
}

int Run(const std::vector<std::string> &argv, std::ostream &out, std::ostream &err) {
  // "save" is checked by position before TCliArgs, because this parser would not accept the score
  // options.
  if (!argv.empty() && argv[0] == "save") return Save(std::vector<std::string>(argv.begin() + 1, argv.end()), out, err);
  TCliArgs args(argv, {kDbOption, kAnswerOption, "out", "number"}, {});
  if (args.Positional().empty()) throw ECliUsage{"give list, import, export, save or audit"};
  const std::string action = args.Positional()[0];
  std::vector<std::string> rest(args.Positional().begin() + 1, args.Positional().end());
  if (action != "list" && action != "import" && action != "export" && action != "audit")
    throw ECliUsage{"unknown action \"" + action + "\""};
  if (action == "import" && rest.size() != 1) throw ECliUsage{"import needs one FILE.tsf"};
  if (action == "list" && !rest.empty()) throw ECliUsage{"list takes no arguments"};
  if (action == "audit" && rest.size() != 1) throw ECliUsage{"audit needs the NAME of one set"};
  // Each "continue loading?" prompt gets the answer chosen by --answer.
  TConsolePrompts prompts(err, CliAnswerYes(args) ? TMsgResult::Yes : TMsgResult::No, true);
  TDbConnection conn;
  OpenCliDatabase(conn, args, prompts);
  if (action == "list") return List(conn, out);
  if (action == "audit") return Audit(conn, rest[0], out);
  if (action == "import") return ImportExchangeFile(kSets, conn, rest[0], prompts);
  // Export is the only action left once list, audit and import have returned.
  return ExportExchangeFile(kSets, conn, args, rest);
}

TCliCommandRegistration reg({"testset", "list saved test sets, read and write .tsf files, save scored sheets", kUsage,
                             Run});
} // namespace
