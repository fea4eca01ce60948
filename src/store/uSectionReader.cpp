#include "uSectionReader.h"

#include "IPrompts.h"
#include "TDbConnection.h"
#include "TDbQuery.h"
#include "TextCase.h"
#include "uExchangeValues.h"

#include <cctype>

namespace {
// A section that cannot be read; its text follows the section's message.
class ESectionError : public EUserError {
public:
  using EUserError::EUserError;
};

bool IsBlank(const std::string &s) {
  for (unsigned char c : s)
    if (c > ' ') return false;
  return true;
}

bool IsClosingTag(const THtmlInfo &item) { return item.IsTag && item.TagName.rfind('/', 0) == 0; }

const THtmlInfo &ItemAt(TItemWindow &items, int64_t p) {
  const THtmlInfo *item = items.At(p);
  if (!item) throw ESectionError("The file ends inside the section.");
  return *item;
}

const TDbColumn *FindColumn(const std::vector<TDbColumn> &columns, const std::string &tagName) {
  for (const auto &c : columns)
    if (UpperCase(c.Name) == tagName) return &c;
  return nullptr;
}

// The value of a field, converted by its column's type; a text that does not
// convert fails the section.
TFieldValue FieldValue(const TDbColumn &column, const std::string &tagName, const std::string &text) {
  if (auto value = ExchangeValue(column, text)) return *value;
  throw ESectionError("The value \"" + text + "\" of <" + tagName + "> " + ExchangeValueRule(column) + ".");
}

void Bind(TDbQuery &q, const std::string &name, const TFieldValue &value) {
  if (auto s = std::get_if<std::string>(&value))
    q.ParamText(name, *s);
  else if (auto b = std::get_if<bool>(&value))
    q.ParamBoolean(name, *b);
  else if (auto i = std::get_if<int64_t>(&value))
    q.ParamInteger(name, *i);
  else if (auto d = std::get_if<double>(&value))
    q.ParamDouble(name, *d);
  else
    q.ParamNull(name);
}
} // namespace

// The insert statement grows one column and one parameter per field. Column
// names come from the table itself, never from the file.
struct TSectionReader::TInsert {
  std::string Columns, Params;
  std::vector<std::pair<std::string, TFieldValue>> Values;
  void Add(const std::string &quotedColumn, TFieldValue value) {
    std::string param = ":f" + std::to_string(Values.size());
    Columns += ", " + quotedColumn;
    Params += ", " + param;
    Values.emplace_back(param, std::move(value));
  }
};

const std::vector<TDbColumn> &TSectionReader::Columns(const std::string &table) {
  auto it = FColumns.find(table);
  if (it == FColumns.end()) it = FColumns.emplace(table, FConn.TableColumns(table)).first;
  return it->second;
}

void TSectionReader::ReadFields(TItemWindow &items, int64_t &p, const TSectionDef &def, TInsert &insert) {
  const bool head = def.Kind == TSectionKind::Head;
  while (const THtmlInfo *at = items.At(p)) {
    const THtmlInfo &tag = *at;
    if (!tag.IsTag || def.StopText.find(tag.TagName) != std::string::npos) break;
    if (!head && IsClosingTag(tag)) break;
    const THtmlInfo &value = ItemAt(items, p + 1);
    if (head && IsBlank(value.Text)) {
      p += 4;
      continue;
    }
    const TDbColumn *column = FindColumn(Columns(def.Table), tag.TagName);
    if (!column) throw ESectionError("The tag <" + tag.TagName + "> names no column of the table " + def.Table + ".");
    bool empty = IsClosingTag(value);
    std::string text = empty ? "" : value.Text;
    p += empty ? 3 : 4;
    // The key and the extra column are numbers this program assigns.
    if (UpperCase(column->Name) == UpperCase(def.KeyColumn) || UpperCase(column->Name) == UpperCase(def.ExtraColumn))
      continue;
    if (def.Refusal && !empty)
      if (std::string refused = def.Refusal(column->Name, text); !refused.empty())
        throw ESectionError("Line " + std::to_string(value.Line) + ": " + refused + ".");
    insert.Add(FConn.Quoted(column->Name), FieldValue(*column, tag.TagName, text));
  }
  if (!head && IsClosingTag(ItemAt(items, p))) p += 2;
}

TSectionResult TSectionReader::Read(TItemWindow &items, int64_t p, int64_t owner, const TSectionDef &def) {
  p += 2; // the opening tag and the text item after it
  try {
    TInsert insert;
    ReadFields(items, p, def, insert);
    TDbQuery q(FConn);
    std::string extra = def.ExtraColumn.empty() ? "" : ", " + def.ExtraColumn;
    std::string extraParam = def.ExtraColumn.empty() ? "" : ", :" + def.ExtraColumn;
    q.SetSql({"insert into " + def.Table + "(", def.KeyColumn + extra + insert.Columns, ") values(",
              ":" + def.KeyColumn + extraParam + insert.Params, ")"});
    q.ParamInteger(def.KeyColumn, owner);
    for (const auto &[name, value] : insert.Values) Bind(q, name, value);
    if (!def.ExtraColumn.empty()) q.ParamInteger(def.ExtraColumn, def.NextNumber(FConn));
    // A server refuses every statement after a failed one until it is rolled
    // back: each section there is a part of the load that can fail alone.
    if (FConn.IsServer() && FConn.Transacting())
      InTransaction(FConn, [&] { q.ExecSql(); });
    else
      q.ExecSql();
    return {p, false, false};
  } catch (const EUserError &e) {
    // After a full disk and the like the engine has rolled everything back:
    // rows inserted after that would each be kept on their own.
    if (FConn.Transacting() && !FConn.TransactionAlive())
      throw EDbError(std::string("The database gave up the loading: ") + e.what() + "\r\nNothing was loaded.");
    std::string text = def.Message + e.what() + "\r\n" + ContinueQuestion();
    bool goOn = FPrompts.Message(text, TMsgKind::Error, TMsgButtons::YesNo) == TMsgResult::Yes;
    return {p, true, !goOn};
  }
}
