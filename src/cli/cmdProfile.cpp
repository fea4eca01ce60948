// tallymere-cli profile: the profile dialog's list and .pff files without
// windows — list the saved profiles, read a .pff file into the database,
// write one profile to a .pff file.
#include "CliArgs.h"
#include "CliCommands.h"
#include "CliDatabase.h"
#include "CliPrompts.h"
#include "EUserError.h"
#include "TDbConnection.h"
#include "TDbLiveQuery.h"
#include "uDatabaseStart.h"
#include "uExchangeLoad.h"
#include "uProfileFile.h"

#include <ostream>

namespace {
const char *kUsage = "Usage: tallymere-cli profile list [--db FILE]\n"
                     "       tallymere-cli profile import FILE.pff [--db FILE] [--answer yes|no]\n"
                     "       tallymere-cli profile export (NAME | --number N) --out FILE.pff [--db FILE]\n"
                     "The saved profiles of the local database:\n"
                     "  list             one line per profile: number TAB name, in name order\n"
                     "  import           reads a profile file as \"Load Profile From .pff File\" does; each\n"
                     "                   message goes to stderr as its whole text. Exit status 2 when a\n"
                     "                   section could not be loaded or nothing could be read\n"
                     "  export           writes the profile named NAME (exactly) or numbered N as a .pff file\n"
                     "  --answer yes|no  the answer to every \"continue loading?\" question (yes)\n"
                     "  --out FILE       the file to write\n";

int List(TDbConnection &conn, std::ostream &out) {
  TDbLiveQuery list(conn);
  OpenProfileList(list);
  for (list.First(); !list.Eof(); list.Next()) out << list.AsString("PFNo") << "\t" << list.AsString("PFName") << "\n";
  return 0;
}

int Import(TDbConnection &conn, const std::string &file, IPrompts &prompts) {
  TWalkResult r = LoadProfileFile(file, conn, prompts);
  return r.SectionsFailed > 0 || r.Stopped || r.SectionsFound == 0 ? 2 : 0;
}

int Export(TDbConnection &conn, const TCliArgs &args, const std::vector<std::string> &rest) {
  const std::string out = args.Value("out");
  if (out.empty()) throw ECliUsage{"export needs --out FILE"};
  TDbLiveQuery list(conn);
  OpenProfileList(list);
  bool found = false;
  std::string what;
  if (args.Has("number")) {
    if (!rest.empty()) throw ECliUsage{"give a profile NAME or --number N, not both"};
    const int64_t number = args.IntValue("number", 0);
    what = "numbered " + std::to_string(number);
    for (int r = 0; r < list.RecordCount() && !found; ++r) {
      list.MoveTo(r);
      found = list.AsInteger("PFNo") == number;
    }
  } else {
    if (rest.size() != 1) throw ECliUsage{"give one profile NAME or --number N"};
    what = "named \"" + rest[0] + "\"";
    found = list.Locate("PFName", rest[0]);
  }
  if (!found) throw EUserError("no profile " + what + " in the database");
  WriteProfileFile(conn, list, out);
  return 0;
}

int Run(const std::vector<std::string> &argv, std::ostream &out, std::ostream &err) {
  TCliArgs args(argv, {kDbOption, kAnswerOption, "out", "number"}, {});
  if (args.Positional().empty()) throw ECliUsage{"give list, import or export"};
  const std::string action = args.Positional()[0];
  std::vector<std::string> rest(args.Positional().begin() + 1, args.Positional().end());
  if (action != "list" && action != "import" && action != "export")
    throw ECliUsage{"unknown action \"" + action + "\""};
  if (action == "import" && rest.size() != 1) throw ECliUsage{"import needs one FILE.pff"};
  if (action == "list" && !rest.empty()) throw ECliUsage{"list takes no arguments"};
  TConsolePrompts prompts(err, CliAnswerYes(args) ? TMsgResult::Yes : TMsgResult::No, true);
  TDbConnection conn;
  OpenCliDatabase(conn, args, prompts);
  if (action == "list") return List(conn, out);
  if (action == "import") return Import(conn, rest[0], prompts);
  return Export(conn, args, rest);
}

TCliCommandRegistration reg({"profile", "list saved profiles, read and write .pff profile files",
                             std::string(kUsage) + kDbUsage, Run});
} // namespace
