/*
 * Answers whether a profile or test set with a given number still exists, by running a keyed
 * select and checking for any row. For test sets, only rows of type TEST count.
 */
#include "uStoredRowExists.h"

#include "TDbQuery.h"

namespace {
bool AnyRow(TDbConnection &conn, const std::string &sql, int64_t key) {
  TDbQuery q(conn);
  q.SetSql(sql);
  q.ParamInteger("pKey", key);
  q.Open();
  return !q.IsEmpty();
}
} // namespace

bool ProfileExists(TDbConnection &conn, int64_t pfNo) {
  return AnyRow(conn, "select PFNo from Profiles where PFNo = :pKey", pfNo);
}

bool TestSetExists(TDbConnection &conn, int64_t dsid) {
  return AnyRow(conn, "select DSID from DataSets where DSID = :pKey and DSType = 'TEST'", dsid);
}
