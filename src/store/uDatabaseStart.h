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

// What the teacher can do about a database that cannot be used.
inline const char *const DatabaseAdvice =
    "Profiles and test sets are not available; scoring and exports still work. To use them again, close the "
    "program and replace DataDB.add with a backup copy, or move it elsewhere so that an empty database is created.";

// Opens the database, creates the base tables in a new file and upgrades the
// schema. Returns whether the connection is open. A file that is no database,
// is damaged or whose tables the upgrade cannot read is shown with its path,
// the reason and DatabaseAdvice, and left closed. A read-only file opens.
bool OpenAndUpgradeDatabase(TDbConnection &conn, const TDbLogin &login, IPrompts &prompts);
bool OpenAndUpgradeDatabase(TDbConnection &conn, const std::string &path, const TDbLogin &login, IPrompts &prompts);

// The live lists: profiles ordered by name, and the sets of type TEST.
void OpenProfileList(TDbLiveQuery &list);
void OpenTestSetList(TDbLiveQuery &list);
