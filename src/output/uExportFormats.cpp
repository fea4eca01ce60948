/*
 * Holds the ordered table of export formats and the index tests used by the command and the
 * command line. ExportFormats builds the vector once, on its first call, as a function-local
 * static, so every caller shares one list whose positions must match TExportIndex. IsTextExport
 * and IsGradebookExport test contiguous index ranges, so inserting a format would shift both the
 * enum and the ranges.
 */
#include "uExportFormats.h"

const std::vector<TExportFormat> &ExportFormats() {
  // The Individual test export's composed suffix has its own short stem.
  static const std::vector<TExportFormat> formats = {
      {"Export - Generic", "Export.txt", " - Export.txt", "generic"},
      {"Export - GradeQuick", "Gradequick.txt", " - Gradequick.txt", "gradequick"},
      {"Export - GradeSpeed", "GradeSpeed.txt", " - GradeSpeed.txt", "gradespeed"},
      {"Export - Detailed", "DetailedExport.txt", " - DetailedExport.txt", "detailed"},
      {"Export - UT SIS 2000+ (Nebo)", "UT_SIS2000Export.txt", " - UT_SIS2000Export.txt", "utsis"},
      {"Export - Summary Report Data (Tab Delimited)", "SummaryExport.txt", " - SummaryExport.txt", "summary"},
      {"Export - Summary w/Groups (Tab Delimited)", "SummaryGroupExport.txt", " - SummaryGroupExport.txt",
       "summary-groups"},
      {"Export - Point (Comma Delimited)", "PointExport.txt", " - PointExport.txt", "point"},
      {"Export - Individual Test Export (Comma Delimited)", "IndividualTestExport.csv", " - IndTestExport.csv",
       "individual"},
      {"Export - CTAPIV-R4SDSS (Comma Delimited)", "CTAPIV-R4SDSS-report.txt", " - CTAPIV-R4SDSS-report.txt",
       "ctapiv-text"},
      {"Export - CTAPIV-R4SDSS (Excel)", "", "", "ctapiv"},
      {"Export - Gradebook (CSV)", "Gradebook.csv", " - Gradebook.csv", "csv"},
      {"Export - Moodle Grade Import (CSV)", "MoodleGrades.csv", " - MoodleGrades.csv", "moodle"},
      {"Export - Canvas Gradebook (CSV)", "CanvasGrades.csv", " - CanvasGrades.csv", "canvas"},
  };
  return formats;
}

// Index 10, the spreadsheet entry, lies in neither range, so ProposedExportName proposes no name
// for it.
bool IsTextExport(int index) { return index >= exGeneric && index <= exCtapivText; }

bool IsGradebookExport(int index) { return index >= exGradebookCsv && index <= exCanvas; }

int ExportIndexOfCliName(const std::string &name) {
  const auto &formats = ExportFormats();
  for (int i = 0; i < static_cast<int>(formats.size()); ++i)
    if (!formats[i].CliName.empty() && formats[i].CliName == name) return i;
  return -1;
}
