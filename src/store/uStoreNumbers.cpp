#include "uStoreNumbers.h"

#include "TDbConnection.h"
#include "TDbQuery.h"

namespace {
int64_t OneAbove(TDbConnection &conn, std::initializer_list<std::string> sql, const char *column) {
  TDbQuery q(conn);
  q.SetSql(sql);
  q.Open();
  return q.IsNull(column) ? 1 : q.AsInteger(column) + 1;
}

// On a shared store other teachers' rows are hidden from this user, so the
// largest number in view is no guide: the server's counters hand them out.
int64_t FromCounter(TDbConnection &conn, const std::string &counter) {
  TDbQuery q(conn);
  q.SetSql("select nextval(" + counter + ") as N");
  q.Open();
  return q.AsInteger("N");
}
} // namespace

int64_t NextProfileNo(TDbConnection &conn) {
  if (conn.IsServer()) return FromCounter(conn, "pg_get_serial_sequence('profiles', 'pfno')");
  return OneAbove(conn, {"select Max(PFNo) as MaxNo", "from Profiles"}, "MaxNo");
}

int64_t NextTestSetId(TDbConnection &conn) {
  if (conn.IsServer()) return FromCounter(conn, "pg_get_serial_sequence('datasets', 'dsid')");
  return OneAbove(conn, {"select max(DSID) as MaxID from DataSets"}, "MaxID");
}

int64_t NextDetailRowId(TDbConnection &conn) {
  // Each call takes a block of numbers of its own, above every earlier one:
  // a set's rows stay in the order written, whoever saves beside it.
  if (conn.IsServer()) return FromCounter(conn, "'datadetail_block'");
  return OneAbove(conn, {"select max(DDID) as MaxID from DataDetail"}, "MaxID");
}
