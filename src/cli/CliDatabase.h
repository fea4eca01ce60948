#pragma once
// --db FILE, shared by every command that works on the local database: the
// file named (default DataDB.add in the program folder) is opened, created
// with the current schema when it does not exist, and upgraded as the wizard
// does when it opens.
#include <string>

class TCliArgs;
class TDbConnection;
class IPrompts;

inline const char *const kDbOption = "db";
inline const char *const kDbUsage =
    "  --db FILE|URI    the database (default DataDB.add beside the program); a missing\n"
    "                   file is created with the current tables. A school's shared store\n"
    "                   is given by its address, postgresql://[user@][host][:port]/dbname\n"
    "                   [?host=/socket/folder&sslmode=...]; its password comes from\n"
    "                   ~/.pgpass or PGPASSFILE, never from the address\n";

std::string CliDatabasePath(const TCliArgs &args);

// Opens and upgrades the database; throws EUserError when it cannot be used.
void OpenCliDatabase(TDbConnection &conn, const TCliArgs &args, IPrompts &prompts);

// --answer yes|no (default yes): how the "continue loading?" questions of a
// file import are answered.
inline const char *const kAnswerOption = "answer";
bool CliAnswerYes(const TCliArgs &args);
