#include "uDatabaseStart.h"

#include "IPrompts.h"
#include "ProgramFolder.h"
#include "TDbConnection.h"
#include "TDbLiveQuery.h"
#include "TraceLog.h"
#include "uBaseTables.h"
#include "uDBUpdateOv.h"

bool OpenAndUpgradeDatabase(TDbConnection &conn, const TDbLogin &login, IPrompts &prompts) {
  return OpenAndUpgradeDatabase(conn, ProgramFolderFile(DatabaseFileName), login, prompts);
}

bool OpenAndUpgradeDatabase(TDbConnection &conn, const std::string &path, const TDbLogin &login, IPrompts &prompts) {
  conn.SetPath(path);
  if (!conn.Open(login)) {
    // The account is not part of the message: the password must not be shown.
    TraceWrite("Database open failed: " + conn.LastError());
    ShowError(prompts, "The database \"" + path + "\" cannot be opened:\r\n" + conn.LastError());
    return false;
  }
  if (CreateBaseTablesWhenNew(conn)) TraceWrite("Database created: " + path);
  UpgradeDatabase(conn, prompts);
  return conn.Connected();
}

void OpenProfileList(TDbLiveQuery &list) { list.Open("Profiles", "", "PFName"); }

void OpenTestSetList(TDbLiveQuery &list) { list.Open("DataSets", "DSType = 'TEST'", ""); }
