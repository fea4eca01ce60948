#pragma once
// What the wizard does with the database when its window is created: open
// DataDB.add in the program folder, bring its schema up to date, then open
// the profile list when the connection is open (otherwise the wizard hides
// Load Profile).
#include "TDbLogin.h"

#include <string>

class TDbConnection;
class TDbLiveQuery;
class IPrompts;

inline const char *const DatabaseFileName = "DataDB.add";

// Opens the database (a failure is shown with the engine's reason), creates
// the base tables in a new file and upgrades the schema. Returns whether the
// connection is open. A probe of the upgrade that fails throws EDbError for
// the wizard's start-up to report.
bool OpenAndUpgradeDatabase(TDbConnection &conn, const TDbLogin &login, IPrompts &prompts);
bool OpenAndUpgradeDatabase(TDbConnection &conn, const std::string &path, const TDbLogin &login, IPrompts &prompts);

// The live lists: profiles ordered by name, and the sets of type TEST.
void OpenProfileList(TDbLiveQuery &list);
void OpenTestSetList(TDbLiveQuery &list);
