/*
 * Inserts many rows into one table by one of two routes, chosen in the constructor. On the local
 * file, one prepared insert is bound and run per row. On a server, each column's values are
 * collected as array text, and each batch is sent as one insert from unnest. Set fills the current
 * row and AddRow takes it. Finish must be called to send a server's last partial batch: until then
 * those rows are not in the table.
 */
#include "TDbBatchInsert.h"

#include "DbBinding.h"
#include "TDbConnection.h"
#include "TDbStatement.h"

#include <charconv>

namespace {
constexpr size_t kRowsPerStatement = 5000;

// The server array type each column is cast to; Text, Memo and every other kind travel as text.
const char *ServerType(TDbFieldType t) {
  switch (t) {
  case TDbFieldType::Integer:
    return "bigint";
  case TDbFieldType::Double:
    return "double precision";
  case TDbFieldType::Boolean:
    return "boolean";
  default:
    return "text";
  }
}

// One element of an array's text form; the point is the decimal separator.
void AppendElement(std::string &out, const TFieldValue &v) {
  // Written in PostgreSQL's array literal form: an unquoted NULL, t or f for booleans, and strings
  // in double quotes with quote and backslash escaped, so a"b becomes "a\"b".
  if (std::holds_alternative<std::monostate>(v)) {
    out += "NULL";
  } else if (auto i = std::get_if<int64_t>(&v)) {
    out += std::to_string(*i);
  } else if (auto d = std::get_if<double>(&v)) {
    char buf[40];
    // to_chars ignores the locale and writes the shortest text that reads back to the same double,
    // so the separator is always a point.
    auto res = std::to_chars(buf, buf + sizeof buf, *d);
    out.append(buf, res.ptr);
  } else if (auto b = std::get_if<bool>(&v)) {
    out += *b ? "t" : "f";
  } else {
    out += '"';
    for (char c : std::get<std::string>(v)) {
      if (c == '"' || c == '\\') out += '\\';
      out += c;
    }
    out += '"';
  }
}
} // namespace

struct TDbBatchInsert::TImpl {
  TDbConnection &Conn;
  std::string Table;
  std::vector<TDbBatchColumn> Columns;
  std::vector<TFieldValue> Row;
  std::unique_ptr<TDbStatement> Single; // the local file
  std::vector<std::string> Arrays;      // a server: each column's elements so far
  size_t Pending = 0;

  void Send() {
    if (Pending == 0) return;
    std::string names, values;
    for (size_t i = 0; i < Columns.size(); ++i) {
      names += (i ? ", " : "") + Conn.Quoted(Columns[i].Name);
      values += std::string(i ? ", " : "") + "cast(:a" + std::to_string(i) + " as " + ServerType(Columns[i].Type) +
                "[])";
    }
    // unnest over equally long arrays yields one row per position, so row k takes the k-th element
    // of every array.
    TDbStatement ins(Conn, "insert into " + Conn.Quoted(Table) + " (" + names + ") select * from unnest(" + values + ")");
    for (size_t i = 0; i < Columns.size(); ++i) {
      ins.Bind("a" + std::to_string(i), "{" + Arrays[i] + "}");
      Arrays[i].clear();
    }
    ins.Exec();
    Pending = 0;
  }
};

TDbBatchInsert::TDbBatchInsert(TDbConnection &conn, const std::string &table, std::vector<TDbBatchColumn> columns)
    : FImpl(std::make_unique<TImpl>(TImpl{conn, table, std::move(columns), {}, nullptr, {}, 0})) {
  FImpl->Row.assign(FImpl->Columns.size(), std::monostate{});
  if (conn.IsServer()) {
    FImpl->Arrays.assign(FImpl->Columns.size(), std::string());
    return;
  }
  std::string names, params;
  for (size_t i = 0; i < FImpl->Columns.size(); ++i) {
    names += (i ? ", " : "") + conn.Quoted(FImpl->Columns[i].Name);
    params += (i ? ", :a" : ":a") + std::to_string(i);
  }
  FImpl->Single = std::make_unique<TDbStatement>(conn, "insert into " + conn.Quoted(table) + " (" + names +
                                                           ") values (" + params + ")");
}

TDbBatchInsert::~TDbBatchInsert() = default;

void TDbBatchInsert::Set(size_t column, const TFieldValue &value) { FImpl->Row.at(column) = value; }

void TDbBatchInsert::AddRow() {
  if (FImpl->Single) {
    for (size_t i = 0; i < FImpl->Row.size(); ++i) FImpl->Single->Bind("a" + std::to_string(i), FImpl->Row[i]);
    FImpl->Single->Exec();
    return;
  }
  for (size_t i = 0; i < FImpl->Row.size(); ++i) {
    std::string &a = FImpl->Arrays[i];
    // A comma precedes every element except the first of a batch; Pending counts the rows already
    // held in the arrays.
    if (FImpl->Pending > 0) a += ',';
    AppendElement(a, FImpl->Row[i]);
  }
  if (++FImpl->Pending >= kRowsPerStatement) FImpl->Send();
}

void TDbBatchInsert::Finish() { FImpl->Send(); }
