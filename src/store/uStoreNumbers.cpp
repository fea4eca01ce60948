#include "uStoreNumbers.h"

#include "TDbQuery.h"

namespace {
int64_t OneAbove(TDbConnection &conn, std::initializer_list<std::string> sql, const char *column) {
  TDbQuery q(conn);
  q.SetSql(sql);
  q.Open();
  return q.IsNull(column) ? 1 : q.AsInteger(column) + 1;
}
} // namespace

int64_t NextProfileNo(TDbConnection &conn) {
  return OneAbove(conn, {"select Max(PFNo) as MaxNo", "from Profiles"}, "MaxNo");
}

int64_t NextTestSetId(TDbConnection &conn) {
  return OneAbove(conn, {"select max(DSID) as MaxID from DataSets"}, "MaxID");
}

int64_t NextDetailRowId(TDbConnection &conn) {
  return OneAbove(conn, {"select max(DDID) as MaxID from DataDetail"}, "MaxID");
}
