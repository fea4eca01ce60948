#include "uSheetLayout.h"

#include "uSheetGeometry.h"
#include "uSheetPageDrawer.h"
#include "uSheetPlan.h"

using namespace SheetGeometry;

namespace {
void DrawColumn(TSheetPageDrawer &drawer, double columnX, int firstRow, const TQuestionRange &range) {
  for (int q = range.First; q <= range.Last; ++q) drawer.QuestionRow(columnX, RowTop(firstRow + q - range.First), q);
}
} // namespace

TReportDoc LayoutAnswerSheets(int digits, int questions, double paperWidth, double paperHeight) {
  TReportDoc doc(paperWidth, paperHeight);
  doc.Title = "Tallymere answer sheets";
  std::string formNumber = FormNumberText(digits);
  for (const TSheetPagePlan &plan : PlanSheetPages(digits, questions)) {
    TSheetPageDrawer drawer(doc.NewPage(), paperWidth);
    drawer.ReferenceSquares();
    drawer.NameLine();
    drawer.RowMarks();
    drawer.IdBlock(digits, formNumber);
    DrawColumn(drawer, LeftColumnX, 2 * digits, plan.Left);
    DrawColumn(drawer, RightColumnX, 0, plan.Right);
  }
  return doc;
}
