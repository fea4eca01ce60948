// The program's report output: the print preview lays the pages out for
// the printer's paper, and an error while drawing closes the preview and
// comes out of it as the same error. The preview is closed by a timer, as
// a user would close it.
#include "EUserError.h"
#include "TQtReportOutput.h"

#include <QApplication>
#include <QPrintPreviewDialog>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
// Looks for the preview every tenth of a second until it is open, then
// closes it: on a busy machine the preview may take a while to appear.
void CloseThePreviewSoon() {
  QTimer::singleShot(100, [] {
    for (QWidget *w : QApplication::topLevelWidgets())
      if (auto *preview = qobject_cast<QPrintPreviewDialog *>(w); preview && preview->isVisible()) {
        preview->reject();
        return;
      }
    CloseThePreviewSoon();
  });
}
} // namespace

TEST(ReportPreview, LaysOutForThePrintersPaper) {
  TQtReportOutput output;
  std::vector<std::pair<double, double>> papers;
  CloseThePreviewSoon();
  bool printed = output.Output("Sheets", [&](double w, double h) {
    papers.emplace_back(w, h);
    TReportDoc doc(w, h);
    doc.NewPage().FillRect(1, 1, 2, 2);
    return doc;
  });
  EXPECT_FALSE(printed); // closed without printing
  ASSERT_FALSE(papers.empty());
  EXPECT_GT(papers[0].first, 8.0); // letter or A4
  EXPECT_LT(papers[0].first, 8.6);
  EXPECT_GT(papers[0].second, papers[0].first);
}

TEST(ReportPreview, AnErrorWhileDrawingEndsThePreviewAndComesOut) {
  TQtReportOutput output;
  bool leftOpen = false;
  QTimer guard; // closes the preview if the error did not
  guard.setSingleShot(true);
  guard.callOnTimeout([&] {
    leftOpen = true;
    CloseThePreviewSoon();
  });
  guard.start(3000);
  EXPECT_THROW(output.Output("Sheets", [](double, double) -> TReportDoc { throw EUserError("No paper."); }),
               EUserError);
  EXPECT_FALSE(leftOpen);
}
