/*
 * Builds the text lines of exchange files. FieldLine wraps a value in its tag. AppendColumnLines
 * writes each column of the current row, leaving out the skipped ones. AppendRecords writes one
 * tagged section per cursor row, taking each value through the given TValueText.
 */
#include "uExchangeWrite.h"

#include "TDbCursor.h"
#include "TextCase.h"

#include <filesystem>

std::string FieldLine(const std::string &indent, const std::string &name, const std::string &value) {
  return indent + "<" + name + ">" + value + "</" + name + ">";
}

std::string DefaultValueText(const TDbCursor &row, const std::string &column) { return row.AsString(column); }

void AppendColumnLines(std::vector<std::string> &lines, const TDbCursor &row, const std::vector<std::string> &skip,
                       const TValueText &text) {
  for (int i = 0; i < row.FieldCount(); ++i) {
    const std::string &name = row.Field(i).Name;
    bool skipped = false;
    // Names are compared without regard to case, so a skip entry of "pfno" drops a column named
    // PFNo.
    for (const auto &s : skip) skipped = skipped || SameText(s, name);
    if (!skipped) lines.push_back(FieldLine("  ", name, text(row, name)));
  }
}

void AppendRecords(std::vector<std::string> &lines, TDbCursor &rows, const std::string &tag,
                   const std::vector<std::string> &fields, const TValueText &text,
                   const std::function<void()> &perRow) {
  // Starting at First makes the result independent of where the cursor stood before the call; the
  // loop leaves it past the last row.
  for (rows.First(); !rows.Eof(); rows.Next()) {
    lines.push_back("  <" + tag + ">");
    for (const auto &f : fields) lines.push_back(FieldLine("    ", f, text(rows, f)));
    lines.push_back("  </" + tag + ">");
    if (perRow) perRow();
  }
}

std::string ExchangeFileName(const std::string &chosen, const std::string &ext) {
  return std::filesystem::path(chosen).has_extension() ? chosen : chosen + "." + ext;
}
