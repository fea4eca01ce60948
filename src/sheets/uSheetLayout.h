#pragma once
// The print run: all pages of answer sheets for an identification number of
// `digits` digits and `questions` questions, laid out for paper of the given
// size in inches (centred when it is not 8.5 inches wide).
#include "TReportDoc.h"

#include <string>

TReportDoc LayoutAnswerSheets(int digits, int questions, double paperWidth = 8.5, double paperHeight = 11.0);

// What a class sheet carries before the student sees it; all empty for a
// blank sheet.
struct TSheetFilling {
  std::string Name;     // the student's name
  std::string TestName; // the test's name
  std::string Id;       // exactly `digits` digits, or empty
};

// One student's pages (as many as the questions need) added to the
// document, each page carrying the filling.
void DrawAnswerSheetSet(TReportDoc &doc, int digits, int questions, const TSheetFilling &filling);
