/*
 * Chooses the database a command works on and opens it, and reads the --answer choice for import
 * questions.
 */
#include "CliDatabase.h"

#include "CliArgs.h"
#include "CliCommands.h"
#include "DbAddress.h"
#include "EUserError.h"
#include "ProgramFolder.h"
#include "TDbConnection.h"
#include "uDatabaseStart.h"

std::string CliDatabasePath(const TCliArgs &args) {
  // A given --db is used as it stands; otherwise the database file in the program folder is used.
  return args.Has(kDbOption) ? args.Value(kDbOption) : ProgramFolderFile(DatabaseFileName);
}

void OpenCliDatabase(TDbConnection &conn, const TCliArgs &args, IPrompts &prompts) {
  const std::string path = CliDatabasePath(args);
  // Opening shows its own message with the engine's reason.
  if (!OpenAndUpgradeDatabase(conn, path, TDbLogin{}, prompts))
    throw EUserError("the database \"" + ShownLocation(path) + "\" cannot be used");
}

// A missing --answer means yes; any text other than yes or no is a usage error.
bool CliAnswerYes(const TCliArgs &args) {
  std::string a = args.Value(kAnswerOption, "yes");
  if (a != "yes" && a != "no") throw ECliUsage{"--answer must be yes or no"};
  return a == "yes";
}
