#pragma once
// Answer sheets printed for a class: one set of pages per student of the
// names file, in the file's order, each with the student's name, the test
// name and the ID already bubbled; then blank sets for students not on the
// list, carrying the test name only.
#include "TReportDoc.h"
#include "uClassList.h"

#include <string>
#include <vector>

struct TClassRun {
  int Digits = 4;
  int Questions = 110;
  std::string TestName;
  int BlankSheets = 0; // blank sets after the students
  std::vector<TClassStudent> Students;
};

// The most blank sets one run adds.
constexpr int MostBlankSheets = 999;

void DrawClassSheets(TReportDoc &doc, const TClassRun &run);

// The pages the run prints.
int ClassSheetPages(const TClassRun &run);

// When the test name or some names hold characters that no installed font
// can show, the one message that says so for the whole run (they are
// printed as far as the fonts allow); otherwise "".
std::string UnshownCharactersMessage(const TClassRun &run);
