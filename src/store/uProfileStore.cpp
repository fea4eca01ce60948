/*
 * Saves, deletes and reads profiles across the Profiles list and the Groups, GroupQ, Master and
 * Points tables. SaveProfile checks every number first. Then, inside ListTransaction, it posts the
 * list row and rewrites all detail rows by deleting and inserting them. The Read functions fill
 * the session's memory tables, matching detail rows to questions by their order, and each one
 * posts the master record it edits.
 */
#include "uProfileStore.h"

#include "TDbConnection.h"
#include "TDbLiveQuery.h"
#include "TDbQuery.h"
#include "TMemTable.h"
#include "TextNumbers.h"
#include "uListTransaction.h"
#include "uStoreNumbers.h"

namespace {
std::string Q(int q) { return std::to_string(q); }

// A point or penalty text as the store keeps it: empty is 0; anything else
// must be a number, or the save stops before a row is written.
double NumberOf(const std::string &text, const char *what, int q) {
  // For example, "" gives 0, "2.5" gives 2.5, and "x" for question 4 throws before any transaction
  // begins.
  if (text.empty()) return 0;
  if (!IsFloatText(text))
    throw EUserError(std::string("The ") + what + " of question " + Q(q) + " is not a number: \"" + text +
                     "\".\r\nThe profile was not saved.");
  return TextToFloat(text, 0);
}

struct TNumbers {
  std::vector<double> Points, Penalties;
};

// Runs before the transaction, so a bad value stops the save with nothing written; an empty master
// table counts as all zeros.
TNumbers CheckedNumbers(const TProfileTables &t) {
  TNumbers n;
  const bool has = !t.Master.IsEmpty();
  for (int q = 1; q <= t.Questions; ++q) {
    n.Points.push_back(NumberOf(has ? t.Master.AsString("P" + Q(q)) : "", "point value", q));
    n.Penalties.push_back(NumberOf(has ? t.Master.AsString("S" + Q(q)) : "", "penalty value", q));
  }
  return n;
}

// The edit's text goes into an integer column: a number when it is one.
TFieldValue RelQuestValue(const std::string &text) {
  // INT64_MIN marks text that is not an integer: "12" is stored as 12, and "abc" is stored as the
  // text itself.
  int64_t n = TextToInt64(text, INT64_MIN);
  return n == INT64_MIN ? TFieldValue(text) : TFieldValue(n);
}

void SetColumns(TDbLiveQuery &list, const TProfileSetup &s) {
  list.SetString("PFTestName", s.TestName);
  list.SetString("PFTestID", s.TestID);
  list.SetString("PFFormNo", s.FormNo);
  list.SetValue("PFRelQuest", RelQuestValue(s.RelQuest));
  list.SetBoolean("PFSounds", s.Sounds);
  list.SetInteger("PFDefExpFmt", s.DefExpFmt);
  list.SetString("PFLastSaveDir", s.LastSaveDir);
  list.SetBoolean("PFUseQuotes", s.UseQuotes);
  list.SetBoolean("PFUseStdNames", s.UseStdNames);
  list.SetString("PFNamesFile", s.NamesFile);
  list.SetBoolean("PFUseLeadingZeros", s.UseLeadingZeros);
  list.SetBoolean("PFPrintScan", s.PrintScan);
  list.SetString("PFPrintScanTo", s.PrintScanTo);
  list.SetString("OddLbls", s.OddLbls);
  list.SetString("EvenLbls", s.EvenLbls);
}

void Exec(TDbConnection &conn, const std::string &sql, int64_t pfNo) {
  TDbQuery q(conn);
  q.SetSql(sql);
  q.ParamInteger("pPF", pfNo);
  q.ExecSql();
}

// Each table's rows for the profile are deleted and written afresh, so rows removed in the session
// disappear from the store.
void WriteDetails(TDbConnection &conn, int64_t pfNo, const TProfileTables &t, const TNumbers &numbers) {
  Exec(conn, "delete from Groups where PGProfile = :pPF", pfNo);
  TDbQuery ins(conn);
  ins.SetSql({"insert into Groups (PGProfile, PGGroupNo, PGDesc)", "values(:pPF, :pGrpNo, :pDesc)"});
  ins.ParamInteger("pPF", pfNo);
  for (int i = 0; i < t.Groups.RecordCount(); ++i) {
    // A group number that is not an integer is stored as 0.
    ins.ParamInteger("pGrpNo", TextToInt64(t.Groups.StringAt(i, "GGroupNo"), 0));
    ins.ParamText("pDesc", t.Groups.StringAt(i, "GGroupDesc"));
    ins.ExecSql();
  }
  Exec(conn, "delete from GroupQ where PGQProfile = :pPF", pfNo);
  ins.SetSql({"insert into GroupQ (PGQProfile, PGQQuestion, PGQGroups)", "values(:pPF, :pQuest, :pGrp)"});
  // ClearParams drops the previous statement's bindings, so pPF must be bound again.
  ins.ClearParams();
  ins.ParamInteger("pPF", pfNo);
  for (int i = 0; i < t.QGroups.RecordCount(); ++i) {
    ins.ParamInteger("pQuest", TextToInt64(t.QGroups.StringAt(i, "QQuestionNo"), 0));
    ins.ParamText("pGrp", t.QGroups.StringAt(i, "QGroups"));
    ins.ExecSql();
  }
  Exec(conn, "delete from Master where PMProfile = :pPF", pfNo);
  Exec(conn, "delete from Points where PVProfile = :pPF", pfNo);
  TDbQuery pts(conn);
  ins.SetSql({"insert into Master (PMProfile, PMQuestion, PMValue)", "values(:pPF, :pQuest, :pValue)"});
  ins.ClearParams();
  ins.ParamInteger("pPF", pfNo);
  pts.SetSql(
      {"insert into Points (PVProfile, PVQuestion, PVValue, PVPenalty)", "values(:pPF, :pQuest, :pValue, :pPenalty)"});
  pts.ParamInteger("pPF", pfNo);
  // One Master row and one Points row are written per question 1..n; numbers was built with the
  // same count, so index q - 1 is in range.
  for (int q = 1; q <= t.Questions; ++q) {
    ins.ParamInteger("pQuest", q);
    ins.ParamText("pValue", t.Master.IsEmpty() ? "" : t.Master.AsString("Q" + Q(q)));
    ins.ExecSql();
    pts.ParamInteger("pQuest", q);
    pts.ParamDouble("pValue", numbers.Points[q - 1]);
    pts.ParamDouble("pPenalty", numbers.Penalties[q - 1]);
    pts.ExecSql();
  }
}

// An empty table gets its one record with RecNo 1; a record already in edit or insert is written
// to as it stands.
TMemTable &EditMaster(TMemTable &master) {
  if (master.IsEmpty()) {
    master.Append();
    master.SetInteger("RecNo", 1);
  } else if (master.State() == TTableState::Browse) {
    master.First();
    master.Edit();
  }
  return master;
}

TDbQuery &OpenRows(TDbQuery &q, const std::string &sql, int64_t pfNo) {
  q.SetSql(sql);
  q.ParamInteger("pPF", pfNo);
  q.Open();
  return q;
}
} // namespace

TProfileSetup ReadProfileSetup(const TDbCursor &r) {
  TProfileSetup s;
  s.TestName = r.AsString("PFTestName");
  s.TestID = r.AsString("PFTestID");
  s.FormNo = r.AsString("PFFormNo");
  s.RelQuest = r.AsString("PFRelQuest");
  s.Sounds = r.AsBoolean("PFSounds");
  // A null format column becomes -1, meaning no format was chosen.
  s.DefExpFmt = r.IsNull("PFDefExpFmt") ? -1 : static_cast<int>(r.AsInteger("PFDefExpFmt"));
  s.LastSaveDir = r.AsString("PFLastSaveDir");
  s.UseQuotes = r.AsBoolean("PFUseQuotes");
  s.UseStdNames = r.AsBoolean("PFUseStdNames");
  s.NamesFile = r.AsString("PFNamesFile");
  s.UseLeadingZeros = r.AsBoolean("PFUseLeadingZeros");
  // These four columns may be absent from the row; each then takes false or an empty text.
  s.PrintScan = r.HasField("PFPrintScan") && r.AsBoolean("PFPrintScan");
  s.PrintScanTo = r.HasField("PFPrintScanTo") ? r.AsString("PFPrintScanTo") : "";
  s.OddLbls = r.HasField("OddLbls") ? r.AsString("OddLbls") : "";
  s.EvenLbls = r.HasField("EvenLbls") ? r.AsString("EvenLbls") : "";
  return s;
}

void SaveProfile(TDbConnection &conn, TDbLiveQuery &list, const std::string &name, const TProfileSetup &setup,
                 const TProfileTables &tables) {
  const TNumbers numbers = CheckedNumbers(tables);
  ListTransaction(conn, list, "PFNo", [&] {
    // The current row is replaced only when its name matches exactly. In every other case,
    // including an empty list, a profile numbered by NextProfileNo is appended.
    if (!list.IsEmpty() && list.AsString("PFName") == name) {
      list.Edit();
    } else {
      list.Append();
      list.SetString("PFName", name);
      list.SetInteger("PFNo", NextProfileNo(conn));
    }
    SetColumns(list, setup);
    list.Post();
    // Details are written after Post, so the row's PFNo, whether new or existing, is read back
    // from the list.
    WriteDetails(conn, list.AsInteger("PFNo"), tables, numbers);
  });
}

void DeleteProfile(TDbConnection &conn, TDbLiveQuery &list) {
  if (list.IsEmpty()) return;
  const int64_t pfNo = list.AsInteger("PFNo");
  ListTransaction(conn, list, "PFNo", [&] {
    // Detail rows go first and the Profiles row last, all in one transaction.
    Exec(conn, "delete from GroupQ where PGQProfile = :pPF", pfNo);
    Exec(conn, "delete from Groups where PGProfile = :pPF", pfNo);
    Exec(conn, "delete from Master where PMProfile = :pPF", pfNo);
    Exec(conn, "delete from Points where PVProfile = :pPF", pfNo);
    list.Delete();
  });
}

void ReadProfileGroups(TDbConnection &conn, int64_t pfNo, TMemTable &groups, TMemTable &qgroups) {
  TDbQuery q(conn);
  // Both tables are emptied first, so a profile without groups leaves them empty.
  groups.EmptyTable();
  qgroups.EmptyTable();
  OpenRows(q, "select * from Groups where PGProfile = :pPF order by PGGroupNo", pfNo);
  for (q.First(); !q.Eof(); q.Next()) {
    groups.Append();
    groups.SetInteger("GGroupNo", q.AsInteger("PGGroupNo"));
    groups.SetString("GGroupDesc", q.AsString("PGDesc"));
    groups.Post();
  }
  // OpenRows binds pPF again after setting the new SQL on the same query.
  OpenRows(q, "select * from GroupQ where PGQProfile = :pPF order by PGQQuestion", pfNo);
  for (q.First(); !q.Eof(); q.Next()) {
    qgroups.Append();
    qgroups.SetInteger("QQuestionNo", q.AsInteger("PGQQuestion"));
    qgroups.SetString("QGroups", q.AsString("PGQGroups"));
    qgroups.Post();
  }
  if (!groups.IsEmpty()) groups.First();
  if (!qgroups.IsEmpty()) qgroups.First();
}

void ReadProfilePoints(TDbConnection &conn, int64_t pfNo, TMemTable &master, int questions) {
  TDbQuery q(conn);
  OpenRows(q, "select * from Points where PVProfile = :pPF order by PVQuestion", pfNo);
  // When the Points rows lack a PVPenalty column, the S values already in the master stay as they
  // were.
  const bool penalties = q.HasField("PVPenalty");
  EditMaster(master);
  q.First();
  // For example, 5 questions and 3 Points rows give rows 1..3, in PVQuestion order, to questions
  // 1..3; questions 4 and 5 get point 1 and penalty 0.
  for (int n = 1; n <= questions; ++n) {
    const bool row = !q.Eof();
    master.SetString("P" + Q(n), row ? FloatToText(q.AsFloat("PVValue")) : "1");
    if (!row || penalties) master.SetString("S" + Q(n), row ? FloatToText(q.AsFloat("PVPenalty")) : "0");
    if (row) q.Next();
  }
  master.Post();
}

void ReadProfileMaster(TDbConnection &conn, int64_t pfNo, TMemTable &master, int questions) {
  TDbQuery q(conn);
  OpenRows(q, "select * from Master where PMProfile = :pPF order by PMQuestion", pfNo);
  EditMaster(master);
  q.First();
  for (int n = 1; n <= questions; ++n) {
    // Questions beyond the last Master row get an empty answer.
    master.SetString("Q" + Q(n), q.Eof() ? "" : q.AsString("PMValue"));
    if (!q.Eof()) q.Next();
  }
  master.Post();
}

int ProfileMasterRows(TDbConnection &conn, int64_t pfNo) {
  TDbQuery q(conn);
  OpenRows(q, "select count(*) as N from Master where PMProfile = :pPF", pfNo);
  // count(*) always yields one row, so N is read without moving the cursor.
  return static_cast<int>(q.AsInteger("N"));
}
