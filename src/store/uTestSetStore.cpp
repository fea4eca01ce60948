/*
 * Saves, deletes and loads test sets and their detail rows. Saving runs inside ListTransaction and
 * reuses a set of the same name, replacing its details, or appends a new one. It then writes one
 * detail row per student and question and writes the corrections. Loading reads the details in
 * DDID order and rebuilds one memory-table record per student, numbered after the highest RecNo
 * already there. Helpers check that stored IDs fit a form's digits and format dates for files.
 */
#include "uTestSetStore.h"

#include "TDbBatchInsert.h"
#include "TDbConnection.h"
#include "TDbLiveQuery.h"
#include "TDbQuery.h"
#include "TDbStatement.h"
#include "TMemTable.h"
#include "TextNumbers.h"
#include "uCorrectionStore.h"
#include "uListTransaction.h"
#include "uStoreNumbers.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {
void DeleteDetails(TDbConnection &conn, int64_t dsid) {
  TDbQuery q(conn);
  q.SetSql("delete from DataDetail where DSID = :pDSID");
  q.ParamInteger("pDSID", dsid);
  // Removes only the detail rows. The DataSets row and its corrections are handled by the callers.
  q.ExecSql();
}

// Every detail row in one batch; the detail numbers follow the largest in
// use, handed out in order inside the save's transaction.
void WriteDetails(TDbConnection &conn, int64_t dsid, const TTestSetSource &s, const TSaveProgress &progress) {
  using T = TDbFieldType;
  // The indices follow the column list given to the batch insert. Changing one means changing
  // both.
  enum { kDDID, kDSID, kQuest, kValue, kRecNo, kStdID, kPoints };
  TDbBatchInsert ins(conn, "DataDetail",
                     {{"DDID", T::Integer}, {"DSID", T::Integer}, {"DDQuestion", T::Integer}, {"DDValue", T::Text},
                      {"DDRecNo", T::Integer}, {"DDStdID", T::Integer}, {"DDPoints", T::Text}});
  // DSID is set once and is the same for every row of the batch.
  ins.Set(kDSID, dsid);
  // One lookup, then consecutive numbers. For 3 students and 20 questions, the rows get ddid
  // through ddid + 59.
  int64_t ddid = NextDetailRowId(conn);
  const TMemTable &d = s.Data;
  const int rec = d.FieldIndex("RecNo"), id = d.FieldIndex("IDNo");
  std::vector<int> qf, pf;
  for (int q = 1; q <= s.Questions; ++q) {
    qf.push_back(d.FieldIndex("Q" + std::to_string(q)));
    pf.push_back(d.FieldIndex("P" + std::to_string(q)));
  }
  for (int r = 0; r < d.RecordCount(); ++r) {
    // A RecNo that is not a number is stored as 0.
    ins.Set(kRecNo, TextToInt64(TMemTable::ValueText(d.ValueAt(r, rec)), 0));
    ins.Set(kStdID, int64_t{static_cast<int32_t>(TextToInt64(TMemTable::ValueText(d.ValueAt(r, id)), 0))});
    for (int q = 1; q <= s.Questions; ++q) {
      ins.Set(kDDID, ddid++);
      ins.Set(kQuest, int64_t{q});
      // A question whose Q or P field the table lacks (index below 0) is stored as empty text.
      ins.Set(kValue, qf[q - 1] < 0 ? std::string() : TMemTable::ValueText(d.ValueAt(r, qf[q - 1])));
      ins.Set(kPoints, pf[q - 1] < 0 ? std::string() : TMemTable::ValueText(d.ValueAt(r, pf[q - 1])));
      ins.AddRow();
      // Progress reports the student (1-based) and the question, after every row.
      if (progress) progress(r + 1, d.RecordCount(), q, s.Questions);
    }
  }
  ins.Finish();
}
} // namespace

void SaveTestSet(TDbConnection &conn, TDbLiveQuery &list, const std::string &name, const TTestSetSource &source,
                 const TSaveProgress &progress) {
  ListTransaction(conn, list, "DSID", [&] {
    // When a set of this name exists, its DSID is kept and its old details are deleted before new
    // ones are written.
    if (list.Locate("DSName", name)) {
      DeleteDetails(conn, list.AsInteger("DSID"));
      list.Edit();
    } else {
      list.Append();
      list.SetInteger("DSID", NextTestSetId(conn));
    }
    list.SetString("DSType", "TEST");
    list.SetString("DSName", name);
    list.SetInteger("PFNo", source.ProfileNo);
    list.SetInteger("DSNumQuest", source.Questions);
    list.SetDate("DSModifyDate", source.Today);
    list.SetString("DSTestName", source.TestName);
    list.SetString("DSTestID", source.TestID);
    list.Post();
    // DSID is read after Post, so new and reused sets alike pass their stored number.
    WriteDetails(conn, list.AsInteger("DSID"), source, progress);
    // When no corrections are given, an empty list is written.
    WriteCorrections(conn, list.AsInteger("DSID"), source.Data,
                     source.Corrections ? *source.Corrections : std::vector<TCorrection>{});
  });
}

void DeleteTestSet(TDbConnection &conn, TDbLiveQuery &list) {
  // With no selected row there is nothing to delete.
  if (list.IsEmpty()) return;
  const int64_t dsid = list.AsInteger("DSID");
  ListTransaction(conn, list, "DSID", [&] {
    DeleteDetails(conn, dsid);
    DeleteCorrections(conn, dsid);
    TDbQuery q(conn);
    q.SetSql("delete from DataSets where DSID = :pDSID");
    q.ParamInteger("pDSID", dsid);
    q.ExecSql();
  });
  // The list is refreshed after the transaction so the deleted row leaves it.
  list.Refresh();
}

std::vector<int64_t> IdsWiderThan(TDbConnection &conn, int64_t dsid, int digits, int limit, int64_t *count) {
  TDbQuery q(conn);
  // Flags negative IDs and IDs whose decimal text is longer than digits. With digits = 9, both -5
  // and 1234567890 match. Each ID appears once, in the order it first appears in the set.
  q.SetSql({"select DDStdID, min(DDID) as FirstRow from DataDetail",
            "where DSID = :pDSID and (DDStdID < 0 or length(cast(DDStdID as text)) > :pDigits)", "group by DDStdID",
            "order by FirstRow"});
  q.ParamInteger("pDSID", dsid);
  q.ParamInteger("pDigits", digits);
  q.Open();
  std::vector<int64_t> ids;
  // At most limit IDs are collected, but all matching IDs are counted.
  for (q.First(); !q.Eof() && static_cast<int>(ids.size()) < limit; q.Next()) ids.push_back(q.AsInteger("DDStdID"));
  if (count) *count = q.RecordCount();
  return ids;
}

void RequireIdsFit(TDbConnection &conn, int64_t dsid, const std::string &name, int digits) {
  constexpr int kNamed = 5;
  int64_t count = 0;
  const std::vector<int64_t> ids = IdsWiderThan(conn, dsid, digits, kNamed, &count);
  if (ids.empty()) return;
  std::string list;
  for (int64_t id : ids) list += (list.empty() ? "" : ", ") + std::to_string(id);
  // With 8 offending IDs, five are named and the list ends "and 3 more".
  if (count > kNamed) list += " and " + std::to_string(count - kNamed) + " more";
  throw EUserError("The test set \"" + name + "\" holds student IDs that do not fit the form's " +
                   std::to_string(digits) + " ID digits: " + list +
                   ". Every output would cut them short. Choose the form with as many ID digits as the IDs have.");
}

// Returns 0 for an empty table. A RecNo that is not a number counts as 0.
int64_t HighestRecNo(const TMemTable &data) {
  int64_t high = 0;
  const int rec = data.FieldIndex("RecNo");
  for (int r = 0; r < data.RecordCount(); ++r)
    high = std::max(high, TextToInt64(TMemTable::ValueText(data.ValueAt(r, rec)), 0));
  return high;
}

int LoadTestSet(TDbConnection &conn, int64_t dsid, TMemTable &data, int questions) {
  TDbQuery q(conn);
  q.SetSql({"select * from DataDetail", "where DSID = :pDSID", "order by DDID"});
  q.ParamInteger("pDSID", dsid);
  q.Open();
  // Loaded records are numbered after the table's existing ones, so two loads never share a RecNo.
  int64_t r = HighestRecNo(data);
  int added = 0, i = 0;
  bool any = false;
  int64_t student = 0;
  for (q.First(); !q.Eof(); q.Next()) {
    const int64_t id = q.AsInteger("DDStdID");
    // A new record starts whenever DDStdID changes along the DDID order. WriteDetails writes each
    // student's rows together, so each stored student becomes one record.
    if (!any || id != student) {
      // The previous student's record is posted before the next one is appended.
      if (data.State() != TTableState::Browse) data.Post();
      any = true;
      student = id;
      data.Append();
      data.SetInteger("RecNo", ++r);
      data.SetInteger("IDNo", id);
      ++added;
      i = 1;
    }
    // i counts this student's rows. Rows beyond the number of questions are skipped.
    if (i > questions) continue;
    const int64_t question = q.AsInteger("DDQuestion");
    // A row naming a question the wizard does not have is skipped.
    if (question >= 1 && question <= questions) {
      data.SetString("Q" + std::to_string(question), q.AsString("DDValue"));
      data.SetString("P" + std::to_string(question), q.AsString("DDPoints"));
    }
    ++i;
  }
  // Posts the last student's record. When no rows were read, none was appended and the table stays
  // in browse.
  if (data.State() != TTableState::Browse) data.Post();
  return added;
}

int LoadTestSet(TDbConnection &conn, int64_t dsid, TMemTable &data, int questions, TCorrections &corrections) {
  // Computed before loading: the first RecNo given to the loaded records, so the corrections
  // attach to them.
  const int64_t first = HighestRecNo(data) + 1;
  const int added = LoadTestSet(conn, dsid, data, questions);
  AttachLoadedCorrections(corrections, data, ReadCorrections(conn, dsid), first);
  return added;
}

std::string TestSetFileDate(const std::string &isoDate) {
  TDbDate d;
  // Text that is not an ISO date is returned unchanged.
  if (!IsoToDate(isoDate, d)) return isoDate;
  // Neither month nor day is padded: month 3, day 7 becomes "3/7/" followed by the year.
  return std::to_string(d.Month) + "/" + std::to_string(d.Day) + "/" + std::to_string(d.Year);
}

TDbDate TodayDate() {
  // system_clock counts UTC, so this is the UTC calendar day, which can differ from the local date
  // near midnight.
  const std::chrono::year_month_day d{std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now())};
  return {static_cast<int>(d.year()), static_cast<int>(static_cast<unsigned>(d.month())),
          static_cast<int>(static_cast<unsigned>(d.day()))};
}
