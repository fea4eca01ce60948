/*
 * Keeps a test set's corrections in the Corrections table, keyed by DSID. WriteCorrections deletes
 * the set's rows and inserts the given ones with new CRIDs counted up from the table's highest, so
 * CRID order is the order given, and ReadCorrections returns them in that order. Each public
 * function first checks that the table exists: without it, delete and read do nothing and write
 * throws only when there are corrections to save.
 */
#include "uCorrectionStore.h"

#include "EUserError.h"
#include "TDbConnection.h"
#include "TDbQuery.h"
#include "TDbStatement.h"
#include "TMemTable.h"
#include "TextNumbers.h"

#include <map>

namespace {
int64_t NextCorrectionId(TDbConnection &conn) {
  TDbQuery q(conn);
  q.SetSql("select max(CRID) as MaxID from Corrections");
  q.Open();
  // The maximum is taken over all sets, not this one: an empty table gives 1, a maximum of 7 gives
  // 8.
  return q.IsNull("MaxID") ? 1 : q.AsInteger("MaxID") + 1;
}

// The ID each record holds now: an ID corrected after another correction
// still finds its record when the set is loaded.
std::map<int64_t, int64_t> IdOfRecord(const TMemTable &data) {
  std::map<int64_t, int64_t> ids;
  // Maps RecNo to the record's current IDNo; text that is not a number reads as 0, and a repeated
  // RecNo keeps the last record's ID.
  const int rec = data.FieldIndex("RecNo"), id = data.FieldIndex("IDNo");
  for (int r = 0; r < data.RecordCount(); ++r)
    ids[TextToInt64(TMemTable::ValueText(data.ValueAt(r, rec)), 0)] =
        TextToInt64(TMemTable::ValueText(data.ValueAt(r, id)), 0);
  return ids;
}
} // namespace

void DeleteCorrections(TDbConnection &conn, int64_t dsid) {
  if (!conn.HasTable("Corrections")) return;
  TDbQuery q(conn);
  q.SetSql("delete from Corrections where DSID = :pDSID");
  q.ParamInteger("pDSID", dsid);
  q.ExecSql();
}

void WriteCorrections(TDbConnection &conn, int64_t dsid, const TMemTable &data,
                      const std::vector<TCorrection> &corrections) {
  if (!conn.HasTable("Corrections")) {
    if (corrections.empty()) return;
    throw EUserError("The teacher's corrections cannot be saved: the database has no table for them (it may be "
                     "read-only). Nothing has been saved.");
  }
  // The delete comes before the empty check so that saving no corrections clears the set's stored
  // ones.
  DeleteCorrections(conn, dsid);
  if (corrections.empty()) return;
  const std::map<int64_t, int64_t> ids = IdOfRecord(data);
  TDbStatement ins(conn, "insert into Corrections (CRID, DSID, CRRecNo, CRStdID, CRQuestion, CRRead, CRSet, CRUser,\n"
                         " CRTime, CRFile, CRPage) values (:pID, :pDSID, :pRec, :pStd, :pQ, :pRead, :pSet, :pUser,\n"
                         " :pTime, :pFile, :pPage)");
  // The next ID is read once and counted up locally: with a maximum of 7, three corrections get 8,
  // 9 and 10.
  int64_t id = NextCorrectionId(conn);
  ins.Bind("pDSID", dsid);
  for (const TCorrection &c : corrections) {
    const auto now = ids.find(c.RecNo);
    ins.Bind("pID", id++);
    ins.Bind("pRec", c.RecNo);
    // A correction whose record is no longer in data keeps the student ID it recorded.
    ins.Bind("pStd", now == ids.end() ? c.StudentId : now->second);
    ins.Bind("pQ", int64_t{c.Question});
    ins.Bind("pRead", c.Read);
    ins.Bind("pSet", c.Set);
    ins.Bind("pUser", c.User);
    ins.Bind("pTime", c.Time);
    ins.Bind("pFile", c.File);
    ins.Bind("pPage", int64_t{c.Page});
    ins.Exec();
  }
}

std::vector<TCorrection> ReadCorrections(TDbConnection &conn, int64_t dsid) {
  std::vector<TCorrection> out;
  if (!conn.HasTable("Corrections")) return out;
  TDbQuery q(conn);
  // Ordering by CRID gives back the order in which the rows were written.
  q.SetSql({"select * from Corrections", "where DSID = :pDSID", "order by CRID"});
  q.ParamInteger("pDSID", dsid);
  q.Open();
  for (q.First(); !q.Eof(); q.Next())
    out.push_back({q.AsInteger("CRRecNo"), q.AsInteger("CRStdID"), static_cast<int>(q.AsInteger("CRQuestion")),
                   q.AsString("CRRead"), q.AsString("CRSet"), q.AsString("CRUser"), q.AsString("CRTime"),
                   q.AsString("CRFile"), static_cast<int>(q.AsInteger("CRPage"))});
  return out;
}
