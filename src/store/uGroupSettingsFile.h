#pragma once
// Group settings files (.TGS): hex lines (see uHexLines). The first line
// holds the descriptions of all groups in table order, each in double quotes
// with inner quotes doubled, separated by tabs; then one line per question
// row with its group list as written. Group numbers are not stored: reading
// numbers the groups 1, 2, 3 ... in the order of the first line, while the
// question lines keep the numbers they were written with.
#include <string>
#include <vector>

class TMemTable;

inline const std::string kGroupSettingsFilter = "Test Group Settings (*.TGS)";
inline const std::string kGroupSettingsOverwrite = "File already exists.  Are you sure that you want to overwrite it?";

// The path with ".TGS" added when it has no extension.
std::string WithGroupSettingsExtension(const std::string &path);

// "Say \"hi\"" -> "\"Say \"\"hi\"\"\"".
std::string QuoteDescription(const std::string &description);

// The first line's fields: separated by tabs; a field that begins with a
// double quote runs to its closing quote (a doubled quote stands for one);
// blanks and control characters before a field are skipped; a field without
// quotes ends at a tab or at any character at or below the blank. A zero
// character ends the line.
std::vector<std::string> SplitDescriptions(const std::string &line);

// The file's lines (not yet hex) for the two tables.
std::vector<std::string> GroupSettingsLines(const TMemTable &groups, const TMemTable &questions);

// Replaces the groups by the first line's descriptions, numbered from 1, and
// sets the lists of the first question rows to the further lines, in order.
// Question rows past the last line keep their lists; lines past the last
// question row are ignored. No lines change nothing.
void ApplyGroupSettings(const std::vector<std::string> &lines, TMemTable &groups, TMemTable &questions);

// Files. Throws EUserError naming the file when it cannot be written or read,
// or when it is not a group settings file (a line that is not hex, or a first
// line without any description); the tables are then left as they were.
// Reading takes only an ordinary file of at most 16 MB, without waiting on
// a FIFO or device of that name.
void SaveGroupSettings(const std::string &path, const TMemTable &groups, const TMemTable &questions);
void ReadGroupSettings(const std::string &path, TMemTable &groups, TMemTable &questions);
