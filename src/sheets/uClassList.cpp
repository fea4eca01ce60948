/*
 * Turns the names file's (ID, name) lines into the class's students, each ID padded to the sheet's
 * digit count. Every line is checked before anything is refused, so one EUserError lists the whole
 * file's faults, the first ten in full and the rest as a count; a file with any fault gives no
 * students.
 */
#include "uClassList.h"

#include "EUserError.h"
#include "TextEncoding.h"
#include "uNamesFile.h"

#include <algorithm>
#include <map>

namespace {
// A refused file lists this many of its faults; the rest are counted.
constexpr size_t MostFaultsShown = 10;

bool IsBlank(const std::string &text) { return text.find_first_not_of(" \t") == std::string::npos; }

// Spaces around a name would only push it along its field.
std::string Trimmed(const std::string &text) {
  // Only spaces are dropped, not tabs; a name of spaces only becomes empty.
  const size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool AllDigits(const std::string &text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string Quoted(const std::string &id) { return "\"" + FirstCharacters(id, 24) + "\""; }

// Why the line's ID cannot go on the sheet, or "" when it can.
std::string IdFault(const std::string &id, int digits) {
  if (id.empty()) return "the line has a name but no ID";
  if (!AllDigits(id)) return "the ID " + Quoted(id) + " is not made of the digits 0 to 9 only";
  if (int(id.size()) > digits)
    return "the ID " + Quoted(id) + " has more digits than the sheet's ID of " + std::to_string(digits) + " digits";
  return "";
}

// With 13 faults, ten are listed, then "... and 3 more lines."
std::string RefusalMessage(const std::vector<std::string> &faults) {
  std::string message = "The class sheets were not printed; the names file needs correcting:";
  for (size_t i = 0; i < faults.size() && i < MostFaultsShown; ++i) message += "\r\n" + faults[i];
  if (faults.size() > MostFaultsShown)
    message += "\r\n... and " + std::to_string(faults.size() - MostFaultsShown) + " more lines.";
  return message;
}
} // namespace

std::vector<TClassStudent> ClassStudents(const std::vector<std::pair<std::string, std::string>> &lines, int digits) {
  std::vector<TClassStudent> students;
  std::vector<std::string> faults;
  std::map<std::string, int> lineOfId; // a padded ID: the same number however many zeros lead it
  for (size_t i = 0; i < lines.size(); ++i) {
    const auto &[id, name] = lines[i];
    const int line = int(i) + 1;
    // A line with both fields blank is passed over but still takes its line number.
    if (IsBlank(id) && IsBlank(name)) continue;
    const std::string where = "Line " + std::to_string(line) + ": ";
    if (std::string fault = IdFault(id, digits); !fault.empty()) {
      faults.push_back(where + fault + ".");
      continue;
    }
    // IdFault has already refused an ID longer than `digits`, so the count of zeros is never
    // negative. With 6 digits, "123" and "0123" both become "000123" and count as one student
    // number.
    const std::string padded = std::string(digits - id.size(), '0') + id;
    auto [seen, isNew] = lineOfId.emplace(padded, line);
    if (!isNew) {
      faults.push_back(where + "the ID " + Quoted(id) + " is the same student number as the ID on line " +
                       std::to_string(seen->second) + ".");
      continue;
    }
    students.push_back({line, padded, Trimmed(name)});
  }
  if (!faults.empty()) throw EUserError(RefusalMessage(faults));
  return students;
}

std::vector<TClassStudent> ReadClassStudents(const std::string &path, int digits) {
  return ClassStudents(ReadNamesFile(path), digits);
}
