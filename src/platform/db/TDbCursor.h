#pragma once
// TDbCursor: the rows of a result read into memory, a cursor over them and
// typed reading of a column by name. The result's columns tell their declared
// type and width, also when no row matched.
#include "DbTypes.h"

#include <string>
#include <vector>

class QSqlQuery;
class TDbConnection;

class TDbCursor {
public:
  virtual ~TDbCursor() = default;

  bool Active() const { return FActive; }
  int RecordCount() const { return static_cast<int>(FRows.size()); }
  bool IsEmpty() const { return FRows.empty(); }

  // Cursor: Eof is true once Next has passed the last row (or there is none);
  // the cursor itself stays on the last row.
  void First();
  void Next();
  void Last();
  void MoveTo(int position);
  int RecNo() const { return FCur; }
  bool Eof() const { return FEof; }

  // Columns. Names are matched without regard to case.
  int FieldCount() const { return static_cast<int>(FColumns.size()); }
  const TDbColumn &Field(int index) const { return FColumns.at(index); }
  int FieldIndex(const std::string &name) const;
  bool HasField(const std::string &name) const { return FieldIndex(name) >= 0; }
  TDbFieldType FieldType(const std::string &name) const;
  int FieldWidth(const std::string &name) const;

  // Values of the current row.
  const TFieldValue &Value(const std::string &name) const;
  bool IsNull(const std::string &name) const;
  // Text as the exchange files write it: integers in decimal, logical values
  // "True"/"False", doubles in general format with the point, null as "".
  std::string AsString(const std::string &name) const;
  int64_t AsInteger(const std::string &name) const; // 0 for null or non-numbers
  double AsFloat(const std::string &name) const;    // 0 for null or non-numbers
  bool AsBoolean(const std::string &name) const;
  bool AsDate(const std::string &name, TDbDate &out) const; // false when not a date

protected:
  void LoadRows(QSqlQuery &q, const TDbConnection &conn, int skipColumns);
  void Reset();
  int RequireField(const std::string &name) const;
  virtual const std::vector<TFieldValue> &CurrentRow() const;
  virtual void BeforeMove() {}
  static std::string ValueText(const TFieldValue &v, TDbFieldType type);

  bool FActive = false;
  std::vector<TDbColumn> FColumns;
  std::vector<std::vector<TFieldValue>> FRows;
  std::vector<TFieldValue> FSkipped; // first skipped column of every row (the row id of live sets)
  int FCur = -1;
  bool FEof = true;
};
