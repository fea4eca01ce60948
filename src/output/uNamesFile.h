#pragma once
// The student names file: one student per line, the ID and the name
// separated by a tab, no header and no quoting; lines may end in CR LF, LF or
// CR. Further fields are ignored, a line without a tab gives an empty name.
#include <string>
#include <utility>
#include <vector>

class TestSession;

// The ID and name of every line, as read (not yet cut to the table's widths).
std::vector<std::pair<std::string, std::string>> ParseNamesText(const std::string &text);

// The file's lines read as LoadNamesFile reads them (UTF-8, or Windows-1252
// kept as UTF-8), not yet cut; raises EUserError as LoadNamesFile does.
std::vector<std::pair<std::string, std::string>> ReadNamesFile(const std::string &path);

// Replaces kbmNames with the file's lines, read as UTF-8 when the file is
// valid UTF-8 and as Windows-1252 otherwise (kept as UTF-8 either way); IDs
// are cut to 20 characters and names to 40. A file that cannot be read, is
// no ordinary file (a FIFO, a device, a folder) or is larger than 32 MB
// raises EUserError and leaves the table empty.
void LoadNamesFile(TestSession &s, const std::string &path);

// The same for callers that report failure themselves: false when the file
// cannot be read (the table is then empty).
bool TryLoadNamesFile(TestSession &s, const std::string &path);
