// tallymere-cli profile: the profile dialog's list and .pff files without
// windows — list the saved profiles, read a .pff file into the database,
// write one profile to a .pff file.
#include "CliArgs.h"
#include "CliCommands.h"
#include "CliDatabase.h"
#include "CliExchange.h"
#include "CliPrompts.h"
#include "CliText.h"
#include "TDbConnection.h"
#include "TDbLiveQuery.h"
#include "uDatabaseStart.h"
#include "uExchangeLoad.h"
#include "uProfileFile.h"

#include <ostream>

namespace {
// kDbUsage is appended to this text in the registration below.
const char *kUsage = "Usage: tallymere-cli profile list [--db FILE]\n"
                     "       tallymere-cli profile import FILE.pff [--db FILE] [--answer yes|no]\n"
                     "       tallymere-cli profile export (NAME | --number N) --out FILE.pff [--db FILE]\n"
                     "The saved profiles of the local database:\n"
                     "  list             one line per profile: number TAB name, in name order; control\n"
                     "                   characters in a name are shown as \\xNN and a backslash as \\\\\n"
                     "  import           reads a profile file as \"Load Profile From .pff File\" does; each\n"
                     "                   message goes to stderr as its whole text. Exit status 2 when a\n"
                     "                   section could not be loaded or nothing could be read\n"
                     "  export           writes the profile named NAME (exactly) or numbered N as a .pff file\n"
                     "  --answer yes|no  the answer to every \"continue loading?\" question (yes)\n"
                     "  --out FILE       the file to write\n";

// Walks the list from First to Eof in the order OpenProfileList gives. Each name goes through
// PrintableText so that a stored name cannot send escape sequences to the terminal; the number is
// printed as read.
int List(TDbConnection &conn, std::ostream &out) {
  TDbLiveQuery list(conn);
  OpenProfileList(list);
  for (list.First(); !list.Eof(); list.Next())
    out << list.AsString("PFNo") << "\t" << PrintableText(list.AsString("PFName")) << "\n";
  return 0;
}

// The profile case of the shared exchange code: the command word, the label, the number and name
// fields, and the .pff reader and writer that ImportExchangeFile and ExportExchangeFile call.
const TCliExchange kProfiles{"profile", "Profiles", "PFNo", "PFName", &LoadProfileFile, &WriteProfileFile};

int Run(const std::vector<std::string> &argv, std::ostream &out, std::ostream &err) {
  TCliArgs args(argv, {kDbOption, kAnswerOption, "out", "number"}, {});
  if (args.Positional().empty()) throw ECliUsage{"give list, import or export"};
  const std::string action = args.Positional()[0];
  // The words after the action; import takes its file from here and export its NAME.
  std::vector<std::string> rest(args.Positional().begin() + 1, args.Positional().end());
  if (action != "list" && action != "import" && action != "export")
    throw ECliUsage{"unknown action \"" + action + "\""};
  // export's NAME or --number and --out are left to ExportExchangeFile, which gets both args and
  // rest.
  if (action == "import" && rest.size() != 1) throw ECliUsage{"import needs one FILE.pff"};
  if (action == "list" && !rest.empty()) throw ECliUsage{"list takes no arguments"};
  // Prompts go to err, and each question is answered Yes unless CliAnswerYes finds --answer no.
  TConsolePrompts prompts(err, CliAnswerYes(args) ? TMsgResult::Yes : TMsgResult::No, true);
  TDbConnection conn;
  // The database is opened only after the argument checks, so a usage error leaves it untouched;
  // all three actions use this one connection.
  OpenCliDatabase(conn, args, prompts);
  if (action == "list") return List(conn, out);
  if (action == "import") return ImportExchangeFile(kProfiles, conn, rest[0], prompts);
  return ExportExchangeFile(kProfiles, conn, args, rest);
}

TCliCommandRegistration reg({"profile", "list saved profiles, read and write .pff profile files",
                             std::string(kUsage) + kDbUsage, Run});
} // namespace
