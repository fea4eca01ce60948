#include "uNamesFile.h"

#include "EUserError.h"
#include "RegularFile.h"
#include "TestSession.h"
#include "TextEncoding.h"

namespace {
std::pair<std::string, std::string> SplitLine(const std::string &line) {
  size_t tab = line.find('\t');
  if (tab == std::string::npos) return {line, ""};
  size_t next = line.find('\t', tab + 1);
  return {line.substr(0, tab), line.substr(tab + 1, next == std::string::npos ? std::string::npos : next - tab - 1)};
}

// A names file of a whole school is a few megabytes.
constexpr size_t kNamesFileLimit = 32 * 1024 * 1024;

std::string ReadNamesBytes(const std::string &path) {
  try {
    return ReadRegularFile(path, kNamesFileLimit);
  } catch (const EFileReadError &e) {
    throw EUserError("Cannot open file \"" + path + "\": " + e.Reason() + ".");
  }
}

// Keeps a table's index off while many records go in; the index comes back
// (sorting the records once) also when the loading stops with an error.
class TIndexPaused {
public:
  explicit TIndexPaused(TMemTable &t) : FTable(t), FField(t.IndexField()) { FTable.SetIndexField(""); }
  ~TIndexPaused() { FTable.SetIndexField(FField); }
  TIndexPaused(const TIndexPaused &) = delete;
  TIndexPaused &operator=(const TIndexPaused &) = delete;

private:
  TMemTable &FTable;
  std::string FField;
};
} // namespace

std::vector<std::pair<std::string, std::string>> ParseNamesText(const std::string &text) {
  std::vector<std::pair<std::string, std::string>> rows;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = text.size();
    rows.push_back(SplitLine(text.substr(start, end - start)));
    // CR LF is one line end; a lone CR or LF is one as well.
    start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
  return rows;
}

std::vector<std::pair<std::string, std::string>> ReadNamesFile(const std::string &path) {
  return ParseNamesText(Utf8OrWindows1252(ReadNamesBytes(path)));
}

void LoadNamesFile(TestSession &s, const std::string &path) {
  TMemTable &t = s.kbmNames;
  if (!t.Active()) t.Open();
  t.EmptyTable();
  const auto rows = ReadNamesFile(path);
  {
    // Posting into the ID order puts each line in its place, which costs a
    // shift of every later record: a long file out of order takes minutes.
    // The lines go in unordered and the table then sorts once, stably, so
    // equal IDs keep the file's order as they did one by one.
    TIndexPaused paused(t);
    for (const auto &[id, name] : rows) {
      t.Append();
      t.SetString("ID", id);
      t.SetString("Name", name);
      t.Post();
    }
  }
  if (!t.IsEmpty()) t.First();
}

bool TryLoadNamesFile(TestSession &s, const std::string &path) {
  try {
    LoadNamesFile(s, path);
    return true;
  } catch (const EUserError &) {
    return false;
  }
}
