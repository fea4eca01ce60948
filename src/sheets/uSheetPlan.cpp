/*
 * Splits questions 1 to `questions` into pages. Each page fills its short left column before its
 * full right one.
 */
#include "uSheetPlan.h"

#include "uSheetGeometry.h"

#include <algorithm>

int QuestionsPerPage(int digits) { return 2 * SheetGeometry::Rows - 2 * digits; }

int MaxQuestions(int digits) { return 3 * QuestionsPerPage(digits); }

std::vector<TSheetPagePlan> PlanSheetPages(int digits, int questions) {
  std::vector<TSheetPagePlan> pages;
  int printed = 0;
  // With 5 digits and 120 questions: page 1 holds 1–49 left and 50–108 right; page 2 holds 109–120
  // left, and its right column stays empty. Zero questions gives no pages.
  while (printed < questions) {
    TSheetPagePlan page;
    int leftRows = SheetGeometry::Rows - 2 * digits;
    page.Left = {printed + 1, std::min(printed + leftRows, questions)};
    printed += page.Left.Count();
    if (printed < questions) {
      page.Right = {printed + 1, std::min(printed + SheetGeometry::Rows, questions)};
      printed += page.Right.Count();
    }
    pages.push_back(page);
  }
  return pages;
}
