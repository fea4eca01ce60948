/*
 * Implements the in-memory table: field definitions live in FFields, and FByName maps each name,
 * ignoring ASCII case, to its position in that list. Records are vectors of TFieldValue in FRows,
 * FCur is the cursor, and FBuffer holds the record being written while the state is Edit or
 * Insert. Moving the cursor first posts any pending edit through CheckBrowse. Post puts the buffer
 * at the end, or at its sorted place when an index field is set. SetValue converts each value to
 * its field's type, and observers are kept in id-keyed maps and run from copies.
 */
#include "TMemTable.h"

#include "EUserError.h"
#include "TextCase.h"
#include "TextEncoding.h"
#include "TextNumbers.h"

#include <algorithm>
#include <cctype>

namespace {
// Value returns a reference, so the null it gives when there is no current record must be an
// object that outlives the call.
const TFieldValue kNull{};
} // namespace

namespace {
// Only a to z are changed; bytes of UTF-8 characters pass through as they are, so non-ASCII
// letters in field names still differ by case.
unsigned char AsciiUpper(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u >= 'a' && u <= 'z' ? static_cast<unsigned char>(u - 'a' + 'A') : u;
}
} // namespace

// Each byte is upper-cased before it is mixed in, so "Name" and "NAME" hash alike; the unordered
// map needs this to agree with TNoCaseEqual.
size_t TMemTable::TNoCaseHash::operator()(const std::string &name) const noexcept {
  uint64_t h = 14695981039346656037ull; // FNV-1a
  for (char c : name) h = (h ^ AsciiUpper(c)) * 1099511628211ull;
  return static_cast<size_t>(h);
}

bool TMemTable::TNoCaseEqual::operator()(const std::string &a, const std::string &b) const noexcept {
  // ASCII folding never changes length, so unequal sizes can be rejected at once.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
  return true;
}

int TMemTable::FieldIndex(const std::string &name) const {
  // Tables of a long test have hundreds of fields, looked up on every
  // access: by hash, without copying the name.
  auto it = FByName.find(name);
  return it == FByName.end() ? -1 : it->second;
}

// Erasing a field shifts the ones after it: removing B from [A, B, C] must map C to 1, not 2.
void TMemTable::RebuildNameIndex() {
  FByName.clear();
  for (size_t i = 0; i < FFields.size(); ++i) FByName[FFields[i].Name] = static_cast<int>(i);
}

void TMemTable::RequireActive() const {
  if (!Active()) throw ETableError(FName + ": table is not open");
}

void TMemTable::RequireClosed() const {
  if (Active()) throw ETableError(FName + ": fields can change only while the table is closed");
}

void TMemTable::RequireField(int index, const std::string &name) const {
  if (index < 0 || index >= FieldCount()) throw ETableError(FName + ": no field " + name);
}

void TMemTable::AddField(const std::string &name, TFieldType type, int size) {
  RequireClosed();
  if (HasField(name)) throw ETableError(FName + ": field " + name + " exists");
  FFields.push_back({name, type, size, false});
  FByName[name] = FieldCount() - 1;
}

void TMemTable::RemoveField(const std::string &name) {
  RequireClosed();
  int i = FieldIndex(name);
  RequireField(i, name);
  FFields.erase(FFields.begin() + i);
  RebuildNameIndex();
  // Without this, SortedPosition would look up a field that no longer exists, get -1 and index the
  // row with it.
  if (SameText(FIndexField, name)) FIndexField.clear();
}

void TMemTable::ClearFields() {
  RequireClosed();
  FFields.clear();
  FByName.clear();
  FIndexField.clear();
}

void TMemTable::SetFieldReadOnly(const std::string &name, bool readOnly) {
  int i = FieldIndex(name);
  RequireField(i, name);
  FFields[i].ReadOnly = readOnly;
}

// Opening an open table keeps its records; a closed one always starts empty.
void TMemTable::Open() {
  if (Active()) return;
  FRows.clear();
  FState = TTableState::Browse;
  FCur = -1;
  FEof = FBof = true;
  Fire(FAfterChange);
}

// A pending edit is dropped, not posted.
void TMemTable::Close() {
  FRows.clear();
  FBuffer.clear();
  FState = TTableState::Inactive;
  FCur = -1;
  FEof = FBof = true;
  Fire(FAfterChange);
}

// Two nulls are not less than each other, and a null comes before any value. Two integers are
// compared directly, since doubles lose precision above 2^53. Text compares bytewise, so the
// string "10" comes before the integer 9 ("10" < "9").
bool TMemTable::Less(const TFieldValue &a, const TFieldValue &b) const {
  // Nulls first; numbers by value; otherwise by text.
  if (a.index() == 0 || b.index() == 0) return a.index() == 0 && b.index() != 0;
  auto num = [](const TFieldValue &v, double &out) {
    if (auto p = std::get_if<int64_t>(&v)) return out = static_cast<double>(*p), true;
    if (auto p = std::get_if<double>(&v)) return out = *p, true;
    if (auto p = std::get_if<bool>(&v)) return out = *p ? 1 : 0, true;
    return false;
  };
  auto ia = std::get_if<int64_t>(&a), ib = std::get_if<int64_t>(&b);
  if (ia && ib) return *ia < *ib;
  double x, y;
  if (num(a, x) && num(b, y)) return x < y;
  return ValueText(a) < ValueText(b);
}

int TMemTable::SortedPosition(const TRow &row, int ignore) const {
  // Position after every record whose key is not greater (stable).
  int fi = FieldIndex(FIndexField);
  // upper_bound needs FRows sorted by the index field. With keys 1, 2, 2, 3, a new 2 lands at
  // position 3, after the existing 2s.
  if (ignore < 0) {
    // The records are sorted: halving finds the place in a class of any size.
    const auto after = std::upper_bound(FRows.begin(), FRows.end(), row,
                                        [&](const TRow &a, const TRow &b) { return Less(a[fi], b[fi]); });
    return static_cast<int>(after - FRows.begin());
  }
  // Linear scan that skips record `ignore` and stops at the first greater key. Positions past the
  // skipped record count one less, giving the place in the list without it.
  int pos = 0;
  for (int i = 0; i < RecordCount(); ++i) {
    if (i == ignore) continue;
    if (!Less(row[fi], FRows[i][fi]))
      pos = (i < ignore || ignore < 0) ? i + 1 : i;
    else
      break;
  }
  return pos;
}

// An empty name turns ordering off without reordering the records. On an open table, a pending
// edit is posted before the sort, which moves the cursor to the first record.
void TMemTable::SetIndexField(const std::string &name) {
  if (!name.empty()) RequireField(FieldIndex(name), name);
  FIndexField = name;
  if (!name.empty() && Active()) {
    CheckBrowse();
    SortBy(name);
  }
}

void TMemTable::SortBy(const std::string &name) {
  RequireActive();
  CheckBrowse();
  int fi = FieldIndex(name);
  RequireField(fi, name);
  // A stable sort keeps records with equal keys in their current order.
  std::stable_sort(FRows.begin(), FRows.end(), [&](const TRow &a, const TRow &b) { return Less(a[fi], b[fi]); });
  Fire(FAfterChange);
  SetCursor(FRows.empty() ? -1 : 0, true);
}

// Only this sends the scroll notification; every call in this file passes true.
void TMemTable::SetCursor(int position, bool scroll) {
  FCur = position;
  if (scroll) Fire(FAfterScroll);
}

void TMemTable::CheckBrowse() {
  if (FState == TTableState::Edit || FState == TTableState::Insert) Post();
}

void TMemTable::First() {
  RequireActive();
  CheckBrowse();
  FBof = true;
  // On an empty table the cursor becomes -1 and Eof and Bof are both true.
  FEof = FRows.empty();
  SetCursor(FRows.empty() ? -1 : 0, true);
}

void TMemTable::Last() {
  RequireActive();
  CheckBrowse();
  FEof = true;
  FBof = FRows.empty();
  // On an empty table this sets the cursor to -1.
  SetCursor(RecordCount() - 1, true);
}

void TMemTable::Next() {
  RequireActive();
  CheckBrowse();
  FBof = false;
  // At the last record the cursor stays put, only Eof is set, and no scroll notification is sent.
  if (FCur + 1 >= RecordCount()) {
    FEof = true;
    return;
  }
  FEof = false;
  SetCursor(FCur + 1, true);
}

void TMemTable::Prior() {
  RequireActive();
  CheckBrowse();
  FEof = false;
  if (FCur <= 0) {
    FBof = true;
    return;
  }
  FBof = false;
  SetCursor(FCur - 1, true);
}

void TMemTable::MoveTo(int position) {
  RequireActive();
  CheckBrowse();
  if (position < 0 || position >= RecordCount()) throw ETableError(FName + ": no record at that position");
  FBof = FEof = false;
  SetCursor(position, true);
}

bool TMemTable::Locate(const std::string &field, const TFieldValue &value) {
  RequireActive();
  CheckBrowse();
  int fi = FieldIndex(field);
  RequireField(fi, field);
  // The key is converted to the field's type first, so the text "5" finds the integer 5 in an
  // integer field.
  TFieldValue key = Coerce(FFields[fi], value);
  for (int i = 0; i < RecordCount(); ++i) {
    // A match needs neither value to be less than the other and both to hold the same kind. The
    // scan stops at the first match, and a null key finds the first null.
    if (!Less(FRows[i][fi], key) && !Less(key, FRows[i][fi]) && FRows[i][fi].index() == key.index()) {
      MoveTo(i);
      return true;
    }
  }
  return false;
}

void TMemTable::Append() {
  RequireActive();
  CheckBrowse();
  // The cursor does not move until Post; Value reads the buffer meanwhile.
  FBuffer.assign(FFields.size(), TFieldValue{});
  FState = TTableState::Insert;
}

void TMemTable::Edit() {
  RequireActive();
  // In Edit or Insert state this does nothing, so the buffer being written is kept.
  if (FState != TTableState::Browse) return;
  if (FCur < 0) throw ETableError(FName + ": no current record to edit");
  FBuffer = FRows[FCur];
  FState = TTableState::Edit;
}

void TMemTable::Post() {
  RequireActive();
  if (FState == TTableState::Browse) return;
  int pos;
  if (FState == TTableState::Insert) {
    // With keys 1, 3, 5 and an index set, inserting 4 goes to position 2.
    pos = FIndexField.empty() ? RecordCount() : SortedPosition(FBuffer, -1);
    FRows.insert(FRows.begin() + pos, std::move(FBuffer));
  } else {
    if (FIndexField.empty()) {
      pos = FCur;
      FRows[pos] = std::move(FBuffer);
    } else {
      // The record is taken out before its place is sought. With keys 1, 3, 5, changing 1 to 4
      // leaves 3, 5, and 4 goes to position 1, which becomes the cursor.
      FRows.erase(FRows.begin() + FCur);
      pos = SortedPosition(FBuffer, -1);
      FRows.insert(FRows.begin() + pos, std::move(FBuffer));
    }
  }
  FBuffer.clear();
  FState = TTableState::Browse;
  FBof = FEof = false;
  FCur = pos;
  // The cursor may have moved, but only change and post observers are notified here.
  Fire(FAfterChange);
  Fire(FAfterPost);
}

void TMemTable::Cancel() {
  if (FState != TTableState::Edit && FState != TTableState::Insert) return;
  bool wasInsert = FState == TTableState::Insert;
  FBuffer.clear();
  FState = TTableState::Browse;
  // After a cancelled insert, scroll observers are told again so views show the current record
  // instead of the dropped new one.
  if (wasInsert) SetCursor(FCur, true);
}

void TMemTable::Delete() {
  RequireActive();
  // A record not yet posted is dropped instead; no stored record is deleted.
  if (FState == TTableState::Insert) {
    Cancel();
    return;
  }
  FBuffer.clear();
  FState = TTableState::Browse;
  if (FCur < 0) throw ETableError(FName + ": no current record to delete");
  FRows.erase(FRows.begin() + FCur);
  // Deleting the last of three records (cursor 2) leaves the cursor at 1; deleting the only record
  // leaves -1.
  if (FCur >= RecordCount()) FCur = RecordCount() - 1;
  FEof = FBof = FRows.empty();
  Fire(FAfterChange);
  Fire(FAfterDelete);
  SetCursor(FCur, true);
}

// Drops the records but keeps the fields and the index field.
void TMemTable::EmptyTable() {
  RequireActive();
  FBuffer.clear();
  FState = TTableState::Browse;
  FRows.clear();
  FEof = FBof = true;
  Fire(FAfterChange);
  SetCursor(-1, true);
}

const TFieldValue &TMemTable::Value(int fi) const {
  RequireField(fi, std::to_string(fi));
  // While editing, readers see the unposted values.
  if (FState == TTableState::Edit || FState == TTableState::Insert) return FBuffer[fi];
  if (FCur < 0) return kNull;
  return FRows[FCur][fi];
}

const TFieldValue &TMemTable::Value(const std::string &field) const {
  int fi = FieldIndex(field);
  RequireField(fi, field);
  return Value(fi);
}

bool TMemTable::IsNull(const std::string &field) const { return Value(field).index() == 0; }

// Null gives the empty text. Booleans give "True" and "False", the texts AsBoolean and Coerce read
// back as true.
std::string TMemTable::ValueText(const TFieldValue &v) {
  if (auto p = std::get_if<std::string>(&v)) return *p;
  if (auto p = std::get_if<int64_t>(&v)) return std::to_string(*p);
  if (auto p = std::get_if<double>(&v)) return FloatToText(*p);
  if (auto p = std::get_if<bool>(&v)) return *p ? "True" : "False";
  return "";
}

std::string TMemTable::AsString(const std::string &field) const { return ValueText(Value(field)); }

int64_t TMemTable::AsInteger(const std::string &field) const {
  const TFieldValue &v = Value(field);
  if (auto p = std::get_if<int64_t>(&v)) return *p;
  // A double is cut toward zero, so 2.9 gives 2 and -2.9 gives -2.
  if (auto p = std::get_if<double>(&v)) return static_cast<int64_t>(*p);
  if (auto p = std::get_if<bool>(&v)) return *p ? 1 : 0;
  if (auto p = std::get_if<std::string>(&v)) return TextToInt64(*p, 0);
  return 0;
}

double TMemTable::AsFloat(const std::string &field) const {
  const TFieldValue &v = Value(field);
  if (auto p = std::get_if<double>(&v)) return *p;
  if (auto p = std::get_if<int64_t>(&v)) return static_cast<double>(*p);
  if (auto p = std::get_if<bool>(&v)) return *p ? 1 : 0;
  if (auto p = std::get_if<std::string>(&v)) return TextToFloat(*p, 0);
  return 0;
}

bool TMemTable::AsBoolean(const std::string &field) const {
  const TFieldValue &v = Value(field);
  if (auto p = std::get_if<bool>(&v)) return *p;
  // Only "True" and "1" count as true text; "yes" is false, and a null falls through to AsInteger
  // and reads false.
  if (auto p = std::get_if<std::string>(&v)) return *p == "True" || *p == "1";
  return AsInteger(field) != 0;
}

TFieldValue TMemTable::Coerce(const TFieldDef &def, TFieldValue v) const {
  // A null stays null whatever the field type.
  if (v.index() == 0) return v;
  std::string text = ValueText(v);
  switch (def.Type) {
  case TFieldType::Text:
    // The width counts characters: a UTF-8 character is never cut in two.
    if (def.Size > 0 && static_cast<int>(text.size()) > def.Size) text = FirstCharacters(text, def.Size);
    return text;
  case TFieldType::Integer:
  case TFieldType::LargeInt:
    if (auto p = std::get_if<double>(&v)) return static_cast<int64_t>(*p);
    if (auto p = std::get_if<bool>(&v)) return static_cast<int64_t>(*p);
    if (std::holds_alternative<int64_t>(v)) return v;
    // Text that is empty becomes null instead of 0.
    return text.empty() ? TFieldValue{} : TFieldValue{TextToInt64(text, 0)};
  case TFieldType::Float:
    if (auto p = std::get_if<int64_t>(&v)) return static_cast<double>(*p);
    if (std::holds_alternative<double>(v)) return v;
    return text.empty() ? TFieldValue{} : TFieldValue{TextToFloat(text, 0)};
  case TFieldType::Boolean:
    if (std::holds_alternative<bool>(v)) return v;
    if (auto p = std::get_if<int64_t>(&v)) return *p != 0;
    // Any value that is not bool or integer is judged by its text, so "yes" becomes false.
    return text == "True" || text == "1";
  }
  return v;
}

void TMemTable::SetValue(int fi, TFieldValue value) {
  RequireField(fi, std::to_string(fi));
  if (FState != TTableState::Edit && FState != TTableState::Insert) throw ETableError(FName + ": not in edit mode");
  // Read-only is enforced only here; Append still fills such a field with null.
  if (FFields[fi].ReadOnly) throw ETableError(FName + ": field " + FFields[fi].Name + " is read-only");
  FBuffer[fi] = Coerce(FFields[fi], std::move(value));
}

void TMemTable::SetValue(const std::string &field, TFieldValue value) {
  int fi = FieldIndex(field);
  RequireField(fi, field);
  SetValue(fi, std::move(value));
}

const TFieldValue &TMemTable::ValueAt(int position, int fi) const {
  if (position < 0 || position >= RecordCount()) throw ETableError(FName + ": no record at that position");
  RequireField(fi, std::to_string(fi));
  return FRows[position][fi];
}

std::string TMemTable::StringAt(int position, const std::string &field) const {
  // An unknown name gives index -1, and ValueAt then throws, naming the field "-1".
  return ValueText(ValueAt(position, FieldIndex(field)));
}

int TMemTable::Subscribe(std::map<int, TNotify> &list, TNotify fn) {
  // One counter serves all four lists, so an id is unique across them and Unsubscribe can erase it
  // from each one; ids are not reused.
  int id = FNextId++;
  list[id] = std::move(fn);
  return id;
}

void TMemTable::Unsubscribe(int id) {
  FAfterPost.erase(id);
  FAfterScroll.erase(id);
  FAfterDelete.erase(id);
  FAfterChange.erase(id);
}

void TMemTable::Fire(const std::map<int, TNotify> &list) {
  // Copy: an observer may subscribe or unsubscribe while it runs.
  auto copy = list;
  // The map is ordered by id, so observers run in the order they subscribed.
  for (auto &[id, fn] : copy) fn();
}
