/*
 * Picks the text export writer for a list index of the Output page and calls it with the same
 * session, path and options.
 */
#include "uTextExports.h"

#include "uExportFormats.h"
#include "uGradebookExports.h"

#include <stdexcept>

void WriteTextExport(TestSession &s, int index, const std::string &path, const TExportOptions &o) {
  switch (index) {
  // Two list indexes share the Generic writer.
  case exGeneric:
  case exGradeSpeed:
    return WriteGenericExport(s, path, o);
  case exGradeQuick:
    return WriteGradeQuickExport(s, path, o);
  case exDetailed:
    return WriteDetailedExport(s, path, o);
  case exUtSis:
    return WriteUtSisExport(s, path, o);
  case exSummary:
    return WriteSummaryExport(s, path, o);
  case exSummaryGroups:
    return WriteSummaryGroupsExport(s, path, o);
  case exPoint:
    return WritePointExport(s, path, o);
  case exIndividualTest:
    return WriteIndividualTestExport(s, path, o);
  case exCtapivText:
    return WriteCtapivTextExport(s, path, o);
  case exGradebookCsv:
    return WriteGradebookCsvExport(s, path, o);
  case exMoodle:
    return WriteMoodleExport(s, path, o);
  case exCanvas:
    return WriteCanvasExport(s, path, o);
  default:
    // An index with no writer raises std::invalid_argument naming the index, not EUserError.
    throw std::invalid_argument("no text export for list index " + std::to_string(index));
  }
}
