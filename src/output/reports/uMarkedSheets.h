#pragma once
// The marked sheets: one page per student in ID order (one per sheet image
// for a test of several sheets), the student's own scanned page fitted to the
// paper with its bubbles ringed — green the right answers, red the wrong
// ones, blue the key of every question not answered right, orange each bubble
// of a doubled answer — under a header line with the name, the ID, score /
// possible, the percent, the test name and the date.
//
// The sheet images are read again on worker threads, a few pages ahead of
// the page being drawn, and every page is handed on as soon as it is drawn:
// memory stays that of a few pages however large the class.
#include "IReportOutput.h"
#include "TReportDoc.h"

#include <cstdint>
#include <functional>
#include <string>

class TestSession;

struct TMarkedSheetOptions {
  bool LeadingZeros = true; // "Use Leading Zeros for All ID Output"
  int Jobs = 0;             // worker threads reading the sheets; 0: every core
};

// Whose pages follow.
struct TMarkedStudent {
  int64_t Id = 0;
  std::string IdText, Name; // the name UTF-8, empty without a names file
};

inline const std::string kMarkedSheetsTitle = "Marked Sheets";
inline const std::string kScanNotFound = "Scan not found: ";
inline const std::string kScanUnreadable = "Scan could not be read: ";
inline const std::string kNoScanRecorded = "(no scan recorded)";

// Draws the pages into the document, which may hand them on as they are
// done. `onStudent` hears of each student before the first page of that
// student is begun, after the pages before it have been handed on. Raises
// EUserError kNoStudentsToReport when there is no student.
void DrawMarkedSheets(TestSession &s, const TMarkedSheetOptions &o, TReportDoc &doc,
                      const std::function<void(const TMarkedStudent &)> &onStudent = {});

// What the wizard's "&Marked Sheets" button hands to the output options
// dialog (preview, printer or file), drawn for the chosen paper.
TReportMaker MarkedSheetsMaker(TestSession &s, const TMarkedSheetOptions &o);

// "ID - Name.pdf", or "ID.pdf" without a name; characters that cannot stand
// in a file name become "_".
std::string MarkedSheetFileName(const TMarkedStudent &student);

// The class as one PDF file (`file`, when not empty) and one PDF file per
// student in `folder` (when not empty), from one drawing of the pages. Each
// file replaces an older one only once complete. `onStudent` hears of each
// student before that student's pages, after the files before it are
// complete (a progress window; what it throws ends the run there). Returns
// the pages drawn.
int WriteMarkedSheets(TestSession &s, const TMarkedSheetOptions &o, const std::string &file, const std::string &folder,
                      const std::function<void(const TMarkedStudent &)> &onStudent = {});
