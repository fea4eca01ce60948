#pragma once
// The class a set of sheets is printed for: the students of a names file in
// the file's order, each with the ID the sheet's grid will carry.
#include <string>
#include <utility>
#include <vector>

struct TClassStudent {
  int Line = 0;     // line of the names file, from 1
  std::string Id;   // the file's digits, left-padded with "0" to the sheet's digit count
  std::string Name; // as read without spaces around it, not cut
};

// The students of the names file's lines (ID, name) for a sheet whose ID has
// `digits` digits. Empty lines are passed over. A line whose ID is missing,
// holds anything but the digits 0 to 9, has more digits than the sheet, or
// stands for the same number as an earlier line's ID is refused: EUserError
// names the refused lines, and no student is returned.
std::vector<TClassStudent> ClassStudents(const std::vector<std::pair<std::string, std::string>> &lines, int digits);

// The same from the names file itself; a file that cannot be read raises
// EUserError as loading it into the wizard does.
std::vector<TClassStudent> ReadClassStudents(const std::string &path, int digits);
