#include "uDatabaseStart.h"

#include "DbAddress.h"
#include "DbTypes.h"
#include "IPrompts.h"
#include "ProgramFolder.h"
#include "TDbConnection.h"
#include "TDbLiveQuery.h"
#include "TraceLog.h"
#include "uBaseTables.h"
#include "uDBUpdateOv.h"
#include "uSharedStore.h"

bool OpenAndUpgradeDatabase(TDbConnection &conn, const TDbLogin &login, IPrompts &prompts) {
  return OpenAndUpgradeDatabase(conn, ProgramFolderFile(DatabaseFileName), login, prompts);
}

namespace {
// A shared store is upgraded in one transaction, under a lock that makes two
// workstations starting at once take turns: the second finds nothing to do.
// Its tables are made by its administrator (db init), never here.
void UpgradeSharedStore(TDbConnection &conn, IPrompts &prompts) {
  InTransaction(conn, [&] {
    LockSharedStoreUpgrade(conn);
    RequireSharedStoreReady(conn);
    UpgradeDatabase(conn, prompts);
  });
}

// The wizard goes on without profiles and test sets; the teacher learns which
// file is at fault and how to get them back.
bool Unusable(TDbConnection &conn, const std::string &location, const std::string &reason, IPrompts &prompts) {
  const std::string path = ShownLocation(location);
  // The account is not part of the message: the password must not be shown.
  TraceWrite("Database open failed: " + reason);
  // A sound file this user may not get at needs access, not a backup.
  const bool access = conn.FailedForAccess() || conn.IsServer();
  conn.Close();
  ShowError(prompts, "The database \"" + path + "\" cannot be opened:\r\n" + reason +
                         (access ? std::string() : std::string("\r\n") + DatabaseAdvice));
  return false;
}
} // namespace

bool OpenAndUpgradeDatabase(TDbConnection &conn, const std::string &path, const TDbLogin &login, IPrompts &prompts) {
  conn.SetPath(path);
  if (!conn.Open(login)) return Unusable(conn, path, conn.LastError(), prompts);
  try {
    if (conn.IsServer())
      UpgradeSharedStore(conn, prompts);
    else if (CreateBaseTablesWhenNew(conn))
      TraceWrite("Database created: " + ShownLocation(path));
    if (!conn.IsServer()) UpgradeDatabase(conn, prompts);
  } catch (const EUserError &e) {
    // A table the upgrade cannot read (missing, or on a page damaged since
    // the check) makes the file as unusable as one that does not open.
    return Unusable(conn, path, e.what(), prompts);
  }
  if (conn.ReadOnly()) TraceWrite("Database opened read-only: " + path);
  return conn.Connected();
}

void OpenProfileList(TDbLiveQuery &list) { list.Open("Profiles", "", "PFName"); }

void OpenTestSetList(TDbLiveQuery &list) { list.Open("DataSets", "DSType = 'TEST'", ""); }
