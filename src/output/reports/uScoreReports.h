#pragma once
// The summary report (one line per student and group, two columns a page)
// and the student reports (every question of a student with the answer and
// the points, four columns a page) of a scored session.
#include "TReportDoc.h"

#include <string>

class TestSession;

struct TScoreReportOptions {
  bool Overall = true;        // "Print Overall Results": the whole test as the first group
  bool CorrectAnswers = true; // "Print Correct Answers": the key beside a wrong answer
  bool LeadingZeros = true;   // "Use Leading Zeros for All ID Output"
  std::string ImageFile;      // picture in the top right corner of every page
  bool MainEdition = true;    // whose logo is printed
  bool SingleStudent = false; // only the current record (printing as sheets are scanned)
};

inline const std::string kSummaryReportTitle = "Test Summary Report";
inline const std::string kStudentReportTitle = "Student Score Report";
inline const std::string kNoStudentsToReport = "There are no scored students to report on.";

// Draw into the document, which may hand its pages on as they are done.
void DrawSummaryReport(TestSession &s, const TScoreReportOptions &o, TReportDoc &doc);
// EUserError kNoStudentsToReport, before anything is drawn, when there is
// no student (in single-student mode: no current record).
void DrawStudentReports(TestSession &s, const TScoreReportOptions &o, TReportDoc &doc);

// The whole report with every page kept.
TReportDoc LayoutSummaryReport(TestSession &s, const TScoreReportOptions &o, double paperWidth, double paperHeight);
TReportDoc LayoutStudentReports(TestSession &s, const TScoreReportOptions &o, double paperWidth, double paperHeight);
