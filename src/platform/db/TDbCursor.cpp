/*
 * Reads a Qt SQL result fully into memory as rows of TFieldValue and then serves a cursor over
 * them and typed reads by column name. LoadRows drives the load: Reset clears all state, each
 * shown column is described with its declared type and width from its table's column list, every
 * row is converted by FromVariant, and First places the cursor. Every move calls the BeforeMove
 * hook first. Every value read goes through the virtual CurrentRow, so a subclass can put its own
 * buffer in place of the cached row.
 */
#include "TDbCursor.h"

#include "DbInternal.h"
#include "TextCase.h"
#include "TextNumbers.h"

#include <QSqlField>
#include <QDate>
#include <QSqlRecord>
#include <cctype>
#include <cmath>
#include <map>

namespace {
// Null becomes monostate and every integer width becomes int64_t. Dates become ISO text so a
// server column reads the same as the local file's. Any type not listed falls back to its text
// form.
TFieldValue FromVariant(const QVariant &v) {
  if (v.isNull()) return std::monostate{};
  switch (v.metaType().id()) {
  case QMetaType::Int:
  case QMetaType::LongLong:
  case QMetaType::UInt:
  case QMetaType::ULongLong:
    return static_cast<int64_t>(v.toLongLong());
  case QMetaType::Double:
    return v.toDouble();
  case QMetaType::Bool:
    return v.toBool();
  case QMetaType::QDate: // a server's date column; the local file keeps ISO text
    return FromQ(v.toDate().toString(Qt::ISODate));
  case QMetaType::QByteArray:
    return v.toByteArray().toStdString();
  default:
    return FromQ(v.toString());
  }
}

// The declared columns of every table a result draws from, read once per load.
TDbColumn DescribeColumn(const QSqlField &f, const TDbConnection &conn,
                         std::map<std::string, std::vector<TDbColumn>> &cache) {
  TDbColumn c;
  // ServerColumnName gives known names back the program's own spelling, matched without regard to
  // case.
  c.Name = conn.IsServer() ? ServerColumnName(FromQ(f.name())) : FromQ(f.name());
  std::string table = FromQ(f.tableName());
  // A computed column has no source table, so it keeps only its name, with the default type and
  // width.
  if (table.empty()) return c;
  auto it = cache.find(table);
  // The cache lives for one load, so a table that feeds many result columns is asked for its
  // column list once.
  if (it == cache.end()) it = cache.emplace(table, conn.TableColumns(table)).first;
  // The loop does not stop at a match, so with duplicate names the last declared column wins.
  for (const auto &col : it->second)
    if (SameText(col.Name, c.Name)) {
      c.DeclType = col.DeclType;
      c.Type = col.Type;
      c.Width = col.Width;
    }
  return c;
}
} // namespace

void TDbCursor::Reset() {
  FActive = false;
  FColumns.clear();
  FRows.clear();
  FSkipped.clear();
  FCur = -1;
  FEof = true;
}

void TDbCursor::LoadRows(QSqlQuery &q, const TDbConnection &conn, int skipColumns) {
  Reset();
  QSqlRecord rec = q.record();
  std::map<std::string, std::vector<TDbColumn>> cache;
  std::vector<int> shown; // the result's columns the program sees
  // The first skipColumns result columns are hidden, and so are a server's bookkeeping columns.
  // shown maps each visible column to its result index.
  for (int i = skipColumns; i < rec.count(); ++i) {
    if (conn.IsServer() && IsServerBookkeeping(FromQ(rec.fieldName(i)))) continue;
    shown.push_back(i);
    FColumns.push_back(DescribeColumn(rec.field(i), conn, cache));
  }
  while (q.next()) {
    std::vector<TFieldValue> row;
    row.reserve(FColumns.size());
    for (int i : shown) row.push_back(FromVariant(q.value(i)));
    // Only result column 0 is kept, whatever skipColumns is, so FSkipped[r] belongs to FRows[r].
    if (skipColumns > 0) FSkipped.push_back(FromVariant(q.value(0)));
    FRows.push_back(std::move(row));
  }
  FActive = true;
  First();
}

void TDbCursor::First() {
  BeforeMove();
  FCur = FRows.empty() ? -1 : 0;
  FEof = FRows.empty();
}

void TDbCursor::Next() {
  BeforeMove();
  // On the last row the cursor stays put and only Eof is set: with 3 rows and FCur 2, 3 < 3 fails.
  if (FCur + 1 < RecordCount())
    ++FCur;
  else
    FEof = true;
}

void TDbCursor::Last() {
  BeforeMove();
  // With no rows this leaves FCur at -1.
  FCur = RecordCount() - 1;
  FEof = FRows.empty();
}

void TDbCursor::MoveTo(int position) {
  BeforeMove();
  // BeforeMove has already run, so a pending edit is posted even when the position is then
  // rejected.
  if (position < 0 || position >= RecordCount()) throw EDbError("No row at position " + std::to_string(position));
  FCur = position;
  FEof = false;
}

int TDbCursor::FieldIndex(const std::string &name) const {
  // The scan is linear and ignores case, and the first match wins when names repeat.
  for (size_t i = 0; i < FColumns.size(); ++i)
    if (SameText(FColumns[i].Name, name)) return static_cast<int>(i);
  return -1;
}

int TDbCursor::RequireField(const std::string &name) const {
  int i = FieldIndex(name);
  if (i < 0) throw EDbError("Field not found: " + name);
  return i;
}

TDbFieldType TDbCursor::FieldType(const std::string &name) const { return FColumns[RequireField(name)].Type; }
int TDbCursor::FieldWidth(const std::string &name) const { return FColumns[RequireField(name)].Width; }

const std::vector<TFieldValue> &TDbCursor::CurrentRow() const {
  if (FCur < 0 || FCur >= RecordCount()) throw EDbError("There is no current row.");
  return FRows[FCur];
}

const TFieldValue &TDbCursor::Value(const std::string &name) const { return CurrentRow()[RequireField(name)]; }

bool TDbCursor::IsNull(const std::string &name) const { return std::holds_alternative<std::monostate>(Value(name)); }

// The column type matters only for an integer in a Boolean column, so 1 gives "True". Text comes
// back unchanged.
std::string TDbCursor::ValueText(const TFieldValue &v, TDbFieldType type) {
  if (std::holds_alternative<std::monostate>(v)) return "";
  if (auto b = std::get_if<bool>(&v)) return *b ? "True" : "False";
  if (auto i = std::get_if<int64_t>(&v)) {
    if (type == TDbFieldType::Boolean) return *i ? "True" : "False";
    return std::to_string(*i);
  }
  if (auto d = std::get_if<double>(&v)) return FloatToText(*d);
  return std::get<std::string>(v);
}

std::string TDbCursor::AsString(const std::string &name) const {
  int i = RequireField(name);
  return ValueText(CurrentRow()[i], FColumns[i].Type);
}

int64_t TDbCursor::AsInteger(const std::string &name) const {
  const TFieldValue &v = Value(name);
  if (auto i = std::get_if<int64_t>(&v)) return *i;
  // The value is rounded half away from zero, so 2.5 gives 3, and NaN or infinity gives 0.
  if (auto d = std::get_if<double>(&v)) return std::isfinite(*d) ? std::llround(*d) : 0;
  if (auto b = std::get_if<bool>(&v)) return *b ? 1 : 0;
  if (auto s = std::get_if<std::string>(&v)) return TextToInt64(*s, 0);
  return 0;
}

double TDbCursor::AsFloat(const std::string &name) const {
  const TFieldValue &v = Value(name);
  if (auto i = std::get_if<int64_t>(&v)) return static_cast<double>(*i);
  if (auto d = std::get_if<double>(&v)) return *d;
  if (auto b = std::get_if<bool>(&v)) return *b ? 1 : 0;
  if (auto s = std::get_if<std::string>(&v)) return TextToFloat(*s, 0);
  return 0;
}

bool TDbCursor::AsBoolean(const std::string &name) const {
  const TFieldValue &v = Value(name);
  if (auto i = std::get_if<int64_t>(&v)) return *i != 0;
  if (auto d = std::get_if<double>(&v)) return *d != 0;
  if (auto b = std::get_if<bool>(&v)) return *b;
  if (auto s = std::get_if<std::string>(&v)) {
    std::string u;
    // The text is upper-cased so "yes" and "True" count as true. It is not trimmed, so " true" is
    // false.
    for (char c : *s) u += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return u == "TRUE" || u == "T" || u == "1" || u == "YES";
  }
  return false;
}

bool TDbCursor::AsDate(const std::string &name, TDbDate &out) const {
  const TFieldValue &v = Value(name);
  // Only text can be a date. Date columns were already turned into ISO text on load, so both
  // stores reach IsoToDate.
  auto s = std::get_if<std::string>(&v);
  return s && IsoToDate(*s, out);
}
