#pragma once
// TDbBatchInsert: many rows into one table, quickly. On the local file each
// row is one execution of a prepared statement; on a server the rows are sent
// a few thousand at a time in one statement, so that a large test set does
// not wait for a round trip per row. Rows reach the table only as values of
// bound parameters.
#include "DbTypes.h"

#include <memory>
#include <string>
#include <vector>

class TDbConnection;

struct TDbBatchColumn {
  std::string Name;
  TDbFieldType Type = TDbFieldType::Text; // Integer, Double, Boolean, Text or Memo
};

class TDbBatchInsert {
public:
  TDbBatchInsert(TDbConnection &conn, const std::string &table, std::vector<TDbBatchColumn> columns);
  ~TDbBatchInsert();
  TDbBatchInsert(const TDbBatchInsert &) = delete;
  TDbBatchInsert &operator=(const TDbBatchInsert &) = delete;

  void Set(size_t column, const TFieldValue &value); // kept for the rows that follow until set again
  void AddRow();                                      // throws EDbError
  void Finish();                                      // sends what is left; throws EDbError

private:
  struct TImpl;
  std::unique_ptr<TImpl> FImpl;
};
