#include "uBaseTables.h"

#include "DbSchema.h"
#include "TDbConnection.h"

#include <iterator>

namespace {
// Text widths hold what the wizard lets a teacher type; SQLite does not cut
// longer texts, so nothing read from a file is lost either.
const char *const BaseTables[] = {
    "create table Profiles (PFNo integer, PFName char(60), PFTestName char(60), PFTestID char(60),"
    " PFFormNo char(10), PFRelQuest integer, PFSounds Logical, PFDefExpFmt integer, PFLastSaveDir char(255),"
    " PFUseQuotes Logical, PFUseStdNames Logical, PFNamesFile char(255), PFUseLeadingZeros Logical,"
    " PFPrintScan Logical, PFPrintScanTo char(255), OddLbls char(10), EvenLbls char(10))",
    "create table Master (PMProfile integer, PMQuestion integer, PMValue char(1))",
    "create table Points (PVProfile integer, PVQuestion integer, PVValue Double, PVPenalty Double)",
    "create table Groups (PGProfile integer, PGGroupNo integer, PGDesc char(60))",
    "create table GroupQ (PGQProfile integer, PGQQuestion integer, PGQGroups char(1500))",
};
const char *const BaseNames[] = {"Profiles", "Master", "Points", "Groups", "GroupQ"};
} // namespace

namespace {
bool AnyBaseTable(TDbConnection &conn) {
  for (const char *name : BaseNames)
    if (conn.HasTable(name)) return true;
  return false;
}
} // namespace

bool CreateBaseTablesWhenNew(TDbConnection &conn) {
  if (AnyBaseTable(conn)) return false;
  // Two programs may start on a new file at once: the one that gets the write
  // lock second finds the tables made and leaves them.
  bool created = false;
  InTransaction(conn, [&] {
    if (AnyBaseTable(conn)) return;
    for (const char *sql : BaseTables) ExecuteStatement(conn, sql);
    created = true;
  });
  return created;
}
