/*
 * Turns a print run into pages. PlanSheetPages decides which questions fall in each column of each
 * page. For every page, a new drawer draws in a fixed order: reference squares, name line, row
 * marks, ID block, then the two question columns.
 */
#include "uSheetLayout.h"

#include "uSheetGeometry.h"
#include "uSheetPageDrawer.h"
#include "uSheetPlan.h"

using namespace SheetGeometry;

namespace {
// Questions go one row apart, starting at grid row firstRow.
void DrawColumn(TSheetPageDrawer &drawer, double columnX, int firstRow, const TQuestionRange &range) {
  for (int q = range.First; q <= range.Last; ++q) drawer.QuestionRow(columnX, RowTop(firstRow + q - range.First), q);
}
} // namespace

void DrawAnswerSheetSet(TReportDoc &doc, int digits, int questions, const TSheetFilling &filling) {
  const std::string formNumber = FormNumberText(digits);
  // If either field has text, the page gets the filled name line; if both are empty, it keeps the
  // plain underscored blanks.
  const bool written = !filling.Name.empty() || !filling.TestName.empty();
  for (const TSheetPagePlan &plan : PlanSheetPages(digits, questions)) {
    TSheetPageDrawer drawer(doc.NewPage(), doc.PaperWidth());
    drawer.ReferenceSquares();
    if (written)
      drawer.FilledNameLine(filling.Name, filling.TestName);
    else
      drawer.NameLine();
    drawer.RowMarks();
    drawer.IdBlock(digits, formNumber, filling.Id);
    // The left column starts below the ID grid, which takes 2 × digits rows. With 5 digits, its
    // first question sits at row 10.
    DrawColumn(drawer, LeftColumnX, 2 * digits, plan.Left);
    DrawColumn(drawer, RightColumnX, 0, plan.Right);
  }
}

TReportDoc LayoutAnswerSheets(int digits, int questions, double paperWidth, double paperHeight) {
  TReportDoc doc(paperWidth, paperHeight);
  doc.Title = "Tallymere answer sheets";
  DrawAnswerSheetSet(doc, digits, questions, {});
  return doc;
}
