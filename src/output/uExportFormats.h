#pragma once
// The export formats in the order of the Output page's list: the list index
// is what profiles store. Indices 0 to 9 are text files; 10 fills the
// spreadsheet template; 11 to 13 are gradebook files for learning platforms
// (UTF-8 CSV with a heading line).
#include <string>
#include <vector>

enum TExportIndex {
  exGeneric = 0,
  exGradeQuick = 1,
  exGradeSpeed = 2,
  exDetailed = 3,
  exUtSis = 4,
  exSummary = 5,
  exSummaryGroups = 6,
  exPoint = 7,
  exIndividualTest = 8,
  exCtapivText = 9,
  exCtapivExcel = 10,
  exGradebookCsv = 11,
  exMoodle = 12,
  exCanvas = 13,
};

struct TExportFormat {
  std::string ListEntry;   // the text of the list entry
  std::string DefaultName; // proposed when test name and ID are both empty
  std::string Suffix;      // ends the composed proposed name
  std::string CliName;     // tallymere-cli score --export FORMAT
};

const std::vector<TExportFormat> &ExportFormats();
bool IsTextExport(int index);                      // 0..9
bool IsGradebookExport(int index);                 // 11..13
int ExportIndexOfCliName(const std::string &name); // -1 when unknown

// The list's prompt while nothing is chosen.
inline const std::string kSelectFormatPrompt = "Select Format Before Export";
