// tallymere-cli db: setting up a school's shared store and moving a teacher's
// local database to it.
#include "CliArgs.h"
#include "CliCommands.h"
#include "CliDatabase.h"
#include "CliPrompts.h"
#include "DbAddress.h"
#include "EUserError.h"
#include "TDbConnection.h"
#include "uDatabaseStart.h"
#include "uSharedStore.h"

#include <filesystem>
#include <ostream>

namespace {
// kDbUsage, the shared text of the --db option, is appended after the three actions.
const std::string kUsage =
    std::string("Usage: tallymere-cli db init --db URI\n"
                "       tallymere-cli db grant USER [--admin] --db URI\n"
                "       tallymere-cli db copy --from FILE --db URI\n"
                "A school's shared store on a PostgreSQL server:\n"
                "  init             run once by the store's administrator (a user who may create\n"
                "                   roles): makes the tables, the group roles tallymere_teacher and\n"
                "                   tallymere_admin and the rules that keep each teacher's test sets\n"
                "                   to that teacher, and makes this user an administrator. Run again,\n"
                "                   it changes nothing\n"
                "  grant            makes USER (created when missing) a teacher; --admin an\n"
                "                   administrator as well, who reads and changes everything\n"
                "  copy             copies the profiles and test sets of the local database FILE to\n"
                "                   the store as the connecting user; names that user has there\n"
                "                   already are skipped with a message, so a second copy adds nothing\n") +
    kDbUsage;

// The store as it is, without the upgrade: init makes what the upgrade needs.
void OpenStore(TDbConnection &conn, const TCliArgs &args) {
  // Only a server address is taken here, because init and grant work on a PostgreSQL server's
  // roles; a local file named with --db is refused before any connection.
  if (!args.Has(kDbOption)) throw ECliUsage{"give the shared store with --db postgresql://..."};
  const std::string where = args.Value(kDbOption);
  if (!IsServerAddress(where)) throw EUserError("\"" + ShownLocation(where) + "\" is no shared store: give its address, postgresql://...");
  conn.SetPath(where);
  // An empty TDbLogin is used; a refused connection becomes a user error carrying the connection's
  // own message.
  if (!conn.Open(TDbLogin{})) throw EUserError(conn.LastError());
}

// Opens both ends before copying: the local file through OpenAndUpgradeDatabase with prompts on
// err, and the store through OpenCliDatabase from --db. Each progress line of the copy goes to out
// as it comes, followed by the totals.
int Copy(const TCliArgs &args, std::ostream &out, std::ostream &err) {
  const std::string from = args.Value("from");
  // An empty value counts the same as a missing --from.
  if (from.empty()) throw ECliUsage{"copy needs --from FILE, the local database"};
  // The path is checked before any opening, so a mistyped name is reported as missing rather than
  // handed to the database layer.
  if (!std::filesystem::is_regular_file(from)) throw EUserError("There is no database file \"" + from + "\".");
  TConsolePrompts prompts(err);
  TDbConnection local, store;
  if (!OpenAndUpgradeDatabase(local, from, TDbLogin{}, prompts))
    throw EUserError("the database \"" + ShownLocation(from) + "\" cannot be used");
  // The store is opened with OpenCliDatabase and the same prompts, not with OpenStore as init and
  // grant are.
  OpenCliDatabase(store, args, prompts);
  const TStoreCopyResult r = CopyToSharedStore(local, store, [&](const std::string &line) { out << line << "\n"; });
  out << "copied " << r.Profiles << " profiles and " << r.TestSets << " test sets; skipped " << r.Skipped << "\n";
  return 0;
}

// Dispatches on the first positional word; rest counts the words after it, and only grant takes
// one (its USER). copy is handled first because it opens its own two connections and never uses
// conn.
int Run(const std::vector<std::string> &argv, std::ostream &out, std::ostream &err) {
  TCliArgs args(argv, {kDbOption, "from"}, {"admin"});
  if (args.Positional().empty()) throw ECliUsage{"give init, grant or copy"};
  const std::string action = args.Positional()[0];
  const size_t rest = args.Positional().size() - 1;
  if (action == "copy") {
    if (rest != 0) throw ECliUsage{"copy takes no names"};
    return Copy(args, out, err);
  }
  if (action != "init" && action != "grant") throw ECliUsage{"unknown action \"" + action + "\""};
  if (action == "init" && rest != 0) throw ECliUsage{"init takes no names"};
  // grant with no USER or with two names both end here as a usage error, before any connection is
  // made.
  if (action == "grant" && rest != 1) throw ECliUsage{"grant needs one USER"};
  TDbConnection conn;
  OpenStore(conn, args);
  if (action == "init") {
    InitSharedStore(conn, [&](const std::string &line) { out << line << "\n"; });
    return 0;
  }
  const std::string user = args.Positional()[1];
  // --admin is read once for the grant and again for the confirmation line, so that line always
  // says what was asked for.
  GrantSharedStore(conn, user, args.Has("admin"));
  out << user << " is " << (args.Has("admin") ? "an administrator" : "a teacher") << " of the shared store\n";
  return 0;
}

// The command's entry: the word db, the one-line summary, the full usage and Run.
TCliCommandRegistration reg({"db", "set up a school's shared store, add its users, copy a local database to it",
                             kUsage, Run});
} // namespace
