#pragma once
// TDbLiveQuery: an updatable result over one table (the profile list, the
// test set list). Rows can be appended, edited and deleted through it; each
// posted change goes to the table at once. The filter and order are the
// program's own texts, never user input.
#include "TDbCursor.h"

#include <string>
#include <vector>

class TDbConnection;

class TDbLiveQuery : public TDbCursor {
public:
  explicit TDbLiveQuery(TDbConnection &conn) : FConn(conn) {}

  // select * from table [where filter] [order by order]; throws EDbError.
  void Open(const std::string &table, const std::string &filter = "", const std::string &order = "");
  void Close();
  void Refresh(); // close and reopen: shows what others wrote, cursor on the first row
  const std::string &TableName() const { return FTable; }

  // Editing. Moving the cursor while editing posts the edit first.
  TTableState State() const { return FState; }
  void Append();
  void Edit();
  void SetValue(const std::string &field, TFieldValue value);
  void SetString(const std::string &field, const std::string &v) { SetValue(field, v); }
  void SetInteger(const std::string &field, int64_t v) { SetValue(field, v); }
  void SetFloat(const std::string &field, double v) { SetValue(field, v); }
  void SetBoolean(const std::string &field, bool v) { SetValue(field, v); }
  void SetDate(const std::string &field, const TDbDate &v) { SetValue(field, DateToIso(v)); }
  void Post(); // throws EDbError; the edit stays pending when the store refuses it
  void Cancel();
  void Delete(); // the current row

  // Moves to the first row whose column text equals value exactly (case-sensitive).
  bool Locate(const std::string &field, const std::string &value);

protected:
  const std::vector<TFieldValue> &CurrentRow() const override;
  void BeforeMove() override;

private:
  std::vector<TFieldValue> ReadRow(const TFieldValue &rowId);
  TFieldValue InsertBuffer();
  void UpdateBuffer();
  TDbConnection &FConn;
  std::string FTable, FFilter, FOrder;
  TTableState FState = TTableState::Inactive;
  std::vector<TFieldValue> FBuffer;
  std::vector<bool> FChanged;
};
