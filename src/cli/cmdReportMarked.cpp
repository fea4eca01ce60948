// tallymere-cli report marked: scores like "score", then writes every
// student's own sheet ringed, as one PDF for the class and/or one per student.
#include "CliArgs.h"
#include "CliCommands.h"
#include "CliScoreRun.h"
#include "CliText.h"
#include "EUserError.h"
#include "SafeFile.h"
#include "TestSession.h"
#include "uMarkedSheets.h"

#include <ostream>
#include <regex>

// Scores the student sheets the same way the score command does, then writes each scored student's
// own sheet with ringed answers as PDF pages, to one class file, a folder of per-student files, or
// both. The command line is checked before any sheet is read: at least one target is required, the
// --out name must end in .pdf, and the date must have the YYYY-MM-DD shape. A TestSession is
// filled with the test name, ID and date and scored by ScoreSession. Its records then go to
// WriteMarkedSheets. The exit status is the scoring status, or 1 when an EUserError escapes the
// writing.
std::string ReportToday(); // cmdReport.cpp

// A namespace-scope const has internal linkage by default, so this extern declaration is what lets
// other files refer to the usage text.
extern const char *const kMarkedReportUsage;
const char *const kMarkedReportUsage =
    "Usage: tallymere-cli report marked [--out FILE.pdf] [--split FOLDER] [score options]\n"
    "                                   STUDENT_FILES_OR_FOLDERS...\n"
    "Scores like \"tallymere-cli score\" (see its --help), then gives every student, in ID\n"
    "order, a page with the student's own scanned sheet: green rings the right answers,\n"
    "red the wrong ones, blue the key of every question not answered right, orange each\n"
    "bubble of a doubled answer; above it the name, ID, score/possible, percent, test name\n"
    "and date. The sheets are read again from where they were scored.\n"
    "  --out FILE.pdf   the class in one PDF file\n"
    "  --split FOLDER   one PDF per student in FOLDER, \"ID - Name.pdf\" (\"ID.pdf\" without a name)\n"
    "  --test-name T    test name of the headers; --test-id I the test ID\n"
    "  --date YYYY-MM-DD  test date (today)\n"
    "At least one of --out and --split is needed. Exit status 2 when a sheet could not be\n"
    "scored (the pages hold the students scored before it), 1 when a file could not be written.\n";

int RunMarkedReport(const std::vector<std::string> &argv, std::ostream &out, std::ostream &err) {
  // These are copies of the score command's option sets, widened so that one parser accepts both
  // the report's options and every score option.
  std::set<std::string> values = ScoreValueOptions(), flags = ScoreFlagOptions();
  values.insert({"out", "split", "test-name", "test-id", "date"});
  TCliArgs args(argv, values, flags);
  const std::string file = args.Value("out"), folder = args.Value("split");
  if (file.empty() && folder.empty()) throw ECliUsage{"--out FILE.pdf or --split FOLDER is required"};
  // The check ignores case, so "class.PDF" passes; "class.pdf.bak" fails because the suffix must
  // end the name.
  if (!file.empty() && !std::regex_search(file, std::regex(R"(\.pdf$)", std::regex::icase)))
    throw ECliUsage{"--out needs a .pdf file"};
  const std::string date = args.Value("date", ReportToday());
  // regex_match needs the whole string to match, so a single-digit month or any trailing text is
  // refused. The default from ReportToday is checked the same way.
  if (!std::regex_match(date, std::regex(R"(\d{4}-\d{2}-\d{2})"))) throw ECliUsage{"--date needs YYYY-MM-DD"};
  const TScoreOptions score = ReadScoreOptions(args);
  TConsolePrompts prompts(err);
  IgnoreFileSizeSignal();
  TSilentSound sound;
  TestSession session(prompts, sound);
  session.TestName = args.Value("test-name");
  session.TestID = args.Value("test-id");
  session.Date = date;
  try {
    // This runs before ScoreSession, so a class file that can never be written is refused before
    // any sheet is read. The --split folder gets no such check.
    if (!file.empty()) CheckWriteTarget(file);
    const int status = ScoreSession(session, score, prompts);
    // Pages are built from the records the session holds, so after a sheet fails they cover only
    // the students scored before it.
    const int pages = WriteMarkedSheets(session, {score.LeadingZeros, score.Jobs}, file, folder);
    // The folder is named only when no --out file was given. The noun follows the count, so 1
    // gives "1 page" and 3 gives "3 pages".
    out << "wrote " << (file.empty() ? folder : file) << " (" << pages << (pages == 1 ? " page" : " pages") << ")\n";
    // The scoring status is returned only after the pages are written, so status 2 still comes
    // with the partial PDF.
    return status;
  } catch (const EUserError &e) {
    err << "error: " << PrintableMessage(e.what()) << "\n";
    return 1;
  }
}
