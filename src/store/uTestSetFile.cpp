/*
 * Builds a test set file's lines. The DataSets row's columns, except DSID, come inside DATASETS
 * tags, followed by each DataDetail row of the set in DDID order as DATADETAIL records. The lines
 * are then written to disk in hexadecimal. Date columns are rewritten as M/d/yyyy.
 */
#include "uTestSetFile.h"

#include "TDbQuery.h"
#include "uExchangeWrite.h"
#include "uHexLines.h"
#include "uTestSetStore.h"

namespace {
// Dates as M/d/yyyy; every other value as the exchange files write it.
std::string ValueText(const TDbCursor &row, const std::string &column) {
  if (row.FieldType(column) == TDbFieldType::Date) return TestSetFileDate(row.AsString(column));
  return row.AsString(column);
}
} // namespace

std::vector<std::string> TestSetFileLines(TDbConnection &conn, const TDbCursor &row,
                                          const std::function<void(int, int)> &perRow) {
  std::vector<std::string> lines{"<DATASETS>"};
  // DSID is left out: loading assigns a new one.
  AppendColumnLines(lines, row, {"DSID"}, ValueText);
  TDbQuery q(conn);
  q.SetSql({"select * from DataDetail where DSID = :pDSID", "order by DDID"});
  q.ParamInteger("pDSID", row.AsInteger("DSID"));
  q.Open();
  int done = 0;
  AppendRecords(lines, q, "DATADETAIL", {"DDQuestion", "DDValue", "DDRecNo", "DDStdID", "DDPoints"}, ValueText, [&] {
    // done counts the rows written so far and RecordCount gives the total, for a progress bar.
    if (perRow) perRow(++done, q.RecordCount());
  });
  lines.push_back("</DATASETS>");
  return lines;
}

void WriteTestSetFile(TDbConnection &conn, const TDbCursor &row, const std::string &path,
                      const std::function<void(int, int)> &perRow) {
  WriteHexFile(path, TestSetFileLines(conn, row, perRow));
}
