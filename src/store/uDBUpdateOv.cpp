#include "uDBUpdateOv.h"

#include "DbSchema.h"
#include "IPrompts.h"
#include "TDbConnection.h"
#include "TDbQuery.h"
#include "TraceLog.h"

namespace {
// Runs one schema change; a refusal shows the step's message and the upgrade goes on.
template <class F> void Change(IPrompts &prompts, const std::string &message, F change) {
  try {
    change();
  } catch (const EDbError &e) {
    TraceWrite(message + " " + e.what());
    ShowError(prompts, message);
  }
}

// A select that matches no row: it only makes the table's columns known.
void Probe(TDbQuery &q, std::initializer_list<std::string> sql) {
  q.SetSql(sql);
  q.Open();
}

void PointValuesToDouble(TDbQuery &q, TDbConnection &conn, IPrompts &prompts) {
  Probe(q, {"select PVValue from Points", "where PVProfile = 0"});
  if (q.FieldType("PVValue") == TDbFieldType::Double) return;
  q.Close();
  Change(prompts, UpgradeMessages::PointValue, [&] { AlterColumnType(conn, "Points", "PVValue", "Double"); });
}

void PenaltyColumn(TDbQuery &q, TDbConnection &conn, IPrompts &prompts) {
  Probe(q, {"select * from Points", "where PVProfile = 0"});
  if (q.HasField("PVPenalty")) return;
  q.Close();
  Change(prompts, UpgradeMessages::Penalty, [&] { AddColumns(conn, "Points", {"PVPenalty DOUBLE"}); });
}

void WiderGroupDescriptions(TDbQuery &q, TDbConnection &conn, IPrompts &prompts) {
  Probe(q, {"select * from Groups", "where PGProfile = -1"});
  // A column without a declared width (text) has no limit to widen.
  int width = q.FieldWidth("PGDesc");
  if (width < 0 || width >= 60) return;
  q.Close();
  Change(prompts, UpgradeMessages::GroupDesc, [&] { AlterColumnType(conn, "Groups", "PGDesc", "CHAR(60)"); });
}

// Print-when-scanned and answer label columns, both decided on one probe.
void ProfileColumns(TDbQuery &q, TDbConnection &conn, IPrompts &prompts) {
  Probe(q, {"select * from Profiles", "where PFNo = -1"});
  bool hasPrintScan = q.HasField("PFPrintScan");
  bool hasLabels = q.HasField("OddLbls");
  q.Close();
  if (!hasPrintScan)
    Change(prompts, UpgradeMessages::PrintScan, [&] {
      AddColumns(conn, "Profiles", {"PFPrintScan Logical", "PFPrintScanTo CHAR(255)"});
    });
  if (!hasLabels)
    Change(prompts, UpgradeMessages::AnswerLabels, [&] {
      AddColumns(conn, "Profiles", {"OddLbls CHAR(10)", "EvenLbls CHAR(10)"});
    });
}

// Memo becomes Text: SQLite would read a "Memo" column's texts as numbers where it could.
const char *const CreateDataSets = "create table DataSets (DSID integer, DSType char(5),\n"
                                   " DSName char(30), PFNo Integer, DSNumQuest integer, \n"
                                   " DSModifyDate Date, DSTestName char(30), DSTestID char(30))";
const char *const CreateDataDetail = "create table DataDetail (DDID integer, DSID integer,\n"
                                     " DDQuestion integer, DDValue Char(10), DDRecNo integer,\n"
                                     " DDStdID integer, DDPoints Char(6), DDComment Text)";

void TestSetTables(TDbQuery &q, TDbConnection &conn, IPrompts &prompts) {
  q.Close();
  if (!conn.HasTable("DataSets") || !conn.HasTable("DataDetail")) {
    // Both tables or neither: a start that fails between them must not leave
    // a database every later start stumbles over (an earlier release could).
    // Looked at again under the write lock: another program may be starting
    // on the same new file.
    InTransaction(conn, [&] {
      if (!conn.HasTable("DataSets")) ExecuteStatement(conn, CreateDataSets);
      if (!conn.HasTable("DataDetail")) ExecuteStatement(conn, CreateDataDetail);
    });
  } else {
    Probe(q, {"select * from DataDetail", "where DDID = -1"});
    bool hasComment = q.HasField("DDComment");
    q.Close();
    if (!hasComment)
      Change(prompts, UpgradeMessages::DetailComment, [&] { AddColumns(conn, "DataDetail", {"DDComment Text"}); });
  }
  // Every detail row asks for max(DDID), and a set is read by DSID in DDID order: indexes
  // keep both fast. They only help, so a store that refuses them (a read-only
  // file) is left as it is.
  if (conn.IsServer()) return; // made with the store, by its administrator
  try {
    ExecuteStatement(conn, "create index if not exists DataDetailDDID on DataDetail (DDID)");
    ExecuteStatement(conn, "create index if not exists DataDetailSet on DataDetail (DSID, DDID)");
  } catch (const EDbError &) {
  }
}
// The teachers' corrections of saved test sets, for the audit: created when
// missing, in one transaction with its index.
const char *const CreateCorrections = "create table Corrections (CRID integer, DSID integer,\n"
                                      " CRRecNo integer, CRStdID integer, CRQuestion integer,\n"
                                      " CRRead char(10), CRSet char(10), CRUser char(60),\n"
                                      " CRTime char(19), CRFile Text, CRPage integer)";

// A database that cannot take it (a read-only file) still opens: saving a set
// with corrections is then refused with its own message.
void CorrectionsTable(TDbConnection &conn) {
  if (conn.HasTable("Corrections")) return;
  try {
    InTransaction(conn, [&] {
      if (conn.HasTable("Corrections")) return;
      ExecuteStatement(conn, CreateCorrections);
      ExecuteStatement(conn, "create index CorrectionsSet on Corrections (DSID, CRID)");
    });
  } catch (const EDbError &e) {
    TraceWrite(std::string("The corrections table could not be made: ") + e.what());
  }
}
} // namespace

void UpgradeDatabase(TDbConnection &conn, IPrompts &prompts) {
  if (!conn.Connected()) return;
  TDbQuery q(conn);
  PointValuesToDouble(q, conn, prompts);
  PenaltyColumn(q, conn, prompts);
  WiderGroupDescriptions(q, conn, prompts);
  ProfileColumns(q, conn, prompts);
  TestSetTables(q, conn, prompts);
  CorrectionsTable(conn);
}
