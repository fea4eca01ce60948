/*
 * Writes and reads group settings files. GroupSettingsLines turns the groups and questions tables
 * into plain lines, which WriteHexFile stores. ReadGroupSettings reads the file up to
 * kGroupSettingsSizeLimit, requires every line to be hex, decodes the lines and hands them to
 * ApplyGroupSettings. Writing runs the first line through QuoteDescription and reading runs it
 * through SplitDescriptions, so descriptions holding quotes or tabs come back as written.
 */
#include "uGroupSettingsFile.h"

#include "EUserError.h"
#include "RegularFile.h"
#include "TMemTable.h"
#include "uHexLines.h"

#include <algorithm>
#include <filesystem>

namespace {
bool IsHexLine(const std::string &line) {
  // Two hex digits make one byte, hence the even length; an empty line passes this check.
  return line.size() % 2 == 0 && std::all_of(line.begin(), line.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
         });
}

// The lists of a long test with many groups, written as hex, stay far below.
constexpr size_t kGroupSettingsSizeLimit = 16 * 1024 * 1024;

// The zero character is left out here because SplitDescriptions treats it as the end of the line,
// not as a blank.
bool IsBlank(char c) { return c != '\0' && static_cast<unsigned char>(c) <= ' '; }
} // namespace

std::string WithGroupSettingsExtension(const std::string &path) {
  return std::filesystem::path(path).extension().empty() ? path + ".TGS" : path;
}

std::string QuoteDescription(const std::string &description) {
  std::string quoted = "\"";
  for (char c : description) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

std::vector<std::string> SplitDescriptions(const std::string &line) {
  std::vector<std::string> fields;
  // find gives npos when the line has no zero character, and min brings that back to the line's
  // length.
  const size_t end = std::min(line.find('\0'), line.size());
  size_t i = 0;
  auto skipBlanks = [&] {
    while (i < end && IsBlank(line[i])) ++i;
  };
  skipBlanks();
  while (i < end) {
    std::string field;
    if (line[i] == '"') {
      for (++i; i < end; ++i) {
        if (line[i] != '"') {
          field += line[i];
        } else if (i + 1 < end && line[i + 1] == '"') {
          field += '"';
          ++i;
        } else {
          // Steps past the closing quote. Any non-blank characters right after it start a new
          // field: "a"b with the first two characters quoted gives the fields a and b.
          ++i;
          break;
        }
      }
    } else {
      size_t from = i;
      while (i<end &&static_cast<unsigned char>(line[i])> ' ') ++i;
      field = line.substr(from, i - from);
    }
    fields.push_back(field);
    skipBlanks(); // the tab between fields is one of the blanks
  }
  return fields;
}

std::vector<std::string> GroupSettingsLines(const TMemTable &groups, const TMemTable &questions) {
  std::string first;
  for (int i = 0; i < groups.RecordCount(); ++i)
    first += (i ? "\t" : "") + QuoteDescription(groups.StringAt(i, "GGroupDesc"));
  std::vector<std::string> lines{first};
  for (int i = 0; i < questions.RecordCount(); ++i) lines.push_back(questions.StringAt(i, "QGroups"));
  return lines;
}

void ApplyGroupSettings(const std::vector<std::string> &lines, TMemTable &groups, TMemTable &questions) {
  if (lines.empty()) return;
  groups.EmptyTable();
  int number = 0;
  for (const std::string &description : SplitDescriptions(lines[0])) {
    groups.Append();
    groups.SetInteger("GGroupNo", ++number);
    groups.SetString("GGroupDesc", description);
    groups.Post();
  }
  questions.First();
  for (size_t k = 1; k < lines.size() && !questions.Eof(); ++k) {
    questions.Edit();
    questions.SetString("QGroups", lines[k]);
    questions.Post();
    questions.Next();
  }
}

void SaveGroupSettings(const std::string &path, const TMemTable &groups, const TMemTable &questions) {
  WriteHexFile(path, GroupSettingsLines(groups, questions));
}

void ReadGroupSettings(const std::string &path, TMemTable &groups, TMemTable &questions) {
  const std::vector<std::string> raw = SplitFileLines(ReadRegularFile(path, kGroupSettingsSizeLimit));
  // An empty file changes neither table and is not refused.
  if (raw.empty()) return;
  const std::string notSettings = "\"" + path + "\" is not a group settings file.";
  if (!std::all_of(raw.begin(), raw.end(), IsHexLine)) throw EUserError(notSettings);
  std::vector<std::string> lines;
  // Each pair of hex digits is one byte, so the decoded length is half the line's length.
  for (const std::string &line : raw) lines.push_back(HexToString(line, static_cast<int>(line.size() / 2)));
  // Both checks run before ApplyGroupSettings, which empties the groups table, so a refused file
  // leaves both tables as they were.
  if (SplitDescriptions(lines[0]).empty()) throw EUserError(notSettings);
  ApplyGroupSettings(lines, groups, questions);
}
