#pragma once
// The tagged text the exchange writers produce: a head tag, one line per
// column of the head row, records as nested sections of field lines.
#include <functional>
#include <string>
#include <vector>

class TDbCursor;

// indent + "<Name>" + value + "</Name>"
std::string FieldLine(const std::string &indent, const std::string &name, const std::string &value);

// A column's value as the files carry it; the default is TDbCursor::AsString
// (integers in decimal, "True"/"False", doubles in general format with a
// point, text as stored, null as nothing).
using TValueText = std::function<std::string(const TDbCursor &, const std::string &column)>;
std::string DefaultValueText(const TDbCursor &row, const std::string &column);

// One line per column of the current row, in table order, two spaces in;
// the columns named in skip (any case) are left out.
void AppendColumnLines(std::vector<std::string> &lines, const TDbCursor &row, const std::vector<std::string> &skip,
                       const TValueText &text = DefaultValueText);

// One record section per row of the result, from its first row on:
// "  <TAG>", the fields four spaces in, "  </TAG>".
void AppendRecords(std::vector<std::string> &lines, TDbCursor &rows, const std::string &tag,
                   const std::vector<std::string> &fields, const TValueText &text = DefaultValueText,
                   const std::function<void()> &perRow = {});

// A file name chosen in a save dialog, with the file type's extension added
// when it has none.
std::string ExchangeFileName(const std::string &chosen, const std::string &ext);
