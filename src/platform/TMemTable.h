#pragma once
// TMemTable: an in-memory table with typed named fields made at run time,
// an optional ordering index, a cursor, an edit buffer
// (append/edit/post/cancel/delete) and observers after post, scroll, delete
// and after any change (for grids).
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

enum class TFieldType { Integer, LargeInt, Text, Boolean, Float };

struct TFieldDef {
  std::string Name;
  TFieldType Type = TFieldType::Text;
  int Size = 0; // text fields: longer texts are cut to this many characters (0 = no limit)
  bool ReadOnly = false;
};

// A field value; std::monostate is null (a field never written).
using TFieldValue = std::variant<std::monostate, int64_t, double, bool, std::string>;

enum class TTableState { Inactive, Browse, Edit, Insert };

class TMemTable {
public:
  using TNotify = std::function<void()>;

  explicit TMemTable(std::string name = "") : FName(std::move(name)) {}
  const std::string &Name() const { return FName; }

  // Structure. Fields can change only while the table is closed.
  void AddField(const std::string &name, TFieldType type, int size = 0);
  void RemoveField(const std::string &name);
  void ClearFields();
  int FieldCount() const { return static_cast<int>(FFields.size()); }
  const TFieldDef &Field(int index) const { return FFields.at(index); }
  int FieldIndex(const std::string &name) const; // case-insensitive; -1 when absent
  bool HasField(const std::string &name) const { return FieldIndex(name) >= 0; }
  void SetFieldReadOnly(const std::string &name, bool readOnly);

  void Open();
  void Close(); // drops the records
  bool Active() const { return FState != TTableState::Inactive; }
  TTableState State() const { return FState; }

  // Ordering. With an index field the records stay sorted by it (stable);
  // SortBy orders the records once.
  void SetIndexField(const std::string &name);
  const std::string &IndexField() const { return FIndexField; }
  void SortBy(const std::string &name);

  // Cursor. Moving while editing posts the edit first.
  int RecordCount() const { return static_cast<int>(FRows.size()); }
  bool IsEmpty() const { return FRows.empty(); }
  int RecNo() const { return FCur; } // 0-based position; -1 when empty
  void First();
  void Last();
  void Next();
  void Prior();
  void MoveTo(int position);
  bool Eof() const { return FEof; }
  bool Bof() const { return FBof; }
  bool Locate(const std::string &field, const TFieldValue &value);

  // Editing.
  void Append();
  void Edit();
  void Post();
  void Cancel();
  void Delete();
  void EmptyTable();

  // Values of the current record (of the edit buffer while editing).
  const TFieldValue &Value(const std::string &field) const;
  const TFieldValue &Value(int fieldIndex) const;
  bool IsNull(const std::string &field) const;
  std::string AsString(const std::string &field) const;
  int64_t AsInteger(const std::string &field) const;
  double AsFloat(const std::string &field) const;
  bool AsBoolean(const std::string &field) const;
  void SetValue(const std::string &field, TFieldValue value);
  void SetValue(int fieldIndex, TFieldValue value);
  void SetString(const std::string &field, const std::string &v) { SetValue(field, v); }
  void SetInteger(const std::string &field, int64_t v) { SetValue(field, v); }
  void SetFloat(const std::string &field, double v) { SetValue(field, v); }
  void SetBoolean(const std::string &field, bool v) { SetValue(field, v); }

  // Reading any record without moving the cursor.
  const TFieldValue &ValueAt(int position, int fieldIndex) const;
  std::string StringAt(int position, const std::string &field) const;

  // Observers; the returned number unsubscribes.
  int OnAfterPost(TNotify fn) { return Subscribe(FAfterPost, std::move(fn)); }
  int OnAfterScroll(TNotify fn) { return Subscribe(FAfterScroll, std::move(fn)); }
  int OnAfterDelete(TNotify fn) { return Subscribe(FAfterDelete, std::move(fn)); }
  int OnAfterChange(TNotify fn) { return Subscribe(FAfterChange, std::move(fn)); }
  void Unsubscribe(int id);

  static std::string ValueText(const TFieldValue &v);

private:
  using TRow = std::vector<TFieldValue>;
  int Subscribe(std::map<int, TNotify> &list, TNotify fn);
  void Fire(const std::map<int, TNotify> &list);
  void RequireActive() const;
  void RequireClosed() const;
  void RequireField(int index, const std::string &name) const;
  void CheckBrowse(); // posts a pending edit
  void SetCursor(int position, bool scroll);
  TFieldValue Coerce(const TFieldDef &def, TFieldValue value) const;
  int SortedPosition(const TRow &row, int ignore) const;
  bool Less(const TFieldValue &a, const TFieldValue &b) const;

  std::string FName;
  void RebuildNameIndex();
  std::vector<TFieldDef> FFields;
  // Field names compared without regard to (ASCII) case, hashed and compared
  // in place: a lookup makes no upper-cased copy of the name.
  struct TNoCaseHash {
    size_t operator()(const std::string &name) const noexcept;
  };
  struct TNoCaseEqual {
    bool operator()(const std::string &a, const std::string &b) const noexcept;
  };
  std::unordered_map<std::string, int, TNoCaseHash, TNoCaseEqual> FByName; // name -> field index
  std::vector<TRow> FRows;
  TRow FBuffer;
  TTableState FState = TTableState::Inactive;
  int FCur = -1;
  bool FEof = true, FBof = true;
  std::string FIndexField;
  int FNextId = 1;
  std::map<int, TNotify> FAfterPost, FAfterScroll, FAfterDelete, FAfterChange;
};
