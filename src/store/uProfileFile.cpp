/*
 * Builds a profile's tagged lines from its Profiles row and four detail tables, then hands them to
 * WriteHexFile. Each detail query selects by the profile number bound to :pPF, and the listed
 * columns go to AppendRecords under the given tag.
 */
#include "uProfileFile.h"

#include "TDbQuery.h"
#include "uExchangeWrite.h"
#include "uHexLines.h"

namespace {
void AppendDetail(std::vector<std::string> &lines, TDbConnection &conn, int64_t pfNo, const std::string &sql,
                  const std::string &tag, const std::vector<std::string> &fields) {
  TDbQuery q(conn);
  q.SetSql(sql);
  q.ParamInteger("pPF", pfNo);
  q.Open();
  AppendRecords(lines, q, tag, fields);
}
} // namespace

std::vector<std::string> ProfileFileLines(TDbConnection &conn, const TDbCursor &row) {
  const int64_t pfNo = row.AsInteger("PFNo");
  std::vector<std::string> lines{"<PROFILES>"};
  // PFNo is passed as the one column to leave out of the profile's own lines.
  AppendColumnLines(lines, row, {"PFNo"});
  AppendDetail(lines, conn, pfNo, "select * from Groups where PGProfile = :pPF", "GROUPS", {"PGGroupNo", "PGDesc"});
  AppendDetail(lines, conn, pfNo, "select * from GroupQ where PGQProfile = :pPF", "GROUPQ",
               {"PGQQuestion", "PGQGroups"});
  AppendDetail(lines, conn, pfNo, "select * from Master where PMProfile = :pPF", "MASTER", {"PMQuestion", "PMValue"});
  AppendDetail(lines, conn, pfNo, "select * from Points where PVProfile = :pPF", "POINTS",
               {"PVQuestion", "PVValue", "PVPenalty"});
  lines.push_back("</PROFILES>");
  return lines;
}

void WriteProfileFile(TDbConnection &conn, const TDbCursor &row, const std::string &path) {
  WriteHexFile(path, ProfileFileLines(conn, row));
}
