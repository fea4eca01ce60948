#pragma once
// Gradebook files for learning platforms: UTF-8 CSV with a heading line,
// comma-separated, CR LF, fields quoted only where they hold a comma, a
// quote or a line break. One line per student in ascending ID order; names
// from the names file (empty without one); scores and percents with the
// display decimals and a decimal point.
#include "uExportRecords.h"

#include <string>
#include <vector>

class TestSession;

// ID, name, score, possible, percent, then the answers as read ("-" blank,
// "?" ambiguous).
void WriteGradebookCsvExport(TestSession &s, const std::string &path, const TExportOptions &o);
// "ID number", "Full name" and the test name: the shape a grade import maps
// by the user's ID number.
void WriteMoodleExport(TestSession &s, const std::string &path, const TExportOptions &o);
// The platform's gradebook shape: a points-possible line under the heading,
// then name, ID (as the SIS user ID) and score.
void WriteCanvasExport(TestSession &s, const std::string &path, const TExportOptions &o);

// One CSV line of the fields, each quoted when it must be (without CR LF).
std::string CsvLine(const std::vector<std::string> &fields);
