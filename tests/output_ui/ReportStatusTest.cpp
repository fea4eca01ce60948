// The report status window and the preview: "Generating page N" with
// Cancel, which stops the run and closes the preview; the preview opens at
// full size.
#include "TQtReportOutput.h"

#include <QApplication>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
// A report of many pages, counting the pages drawn.
TReportMaker ManyPages(int &drawn) {
  return [&drawn](TReportDoc &doc) {
    for (int p = 1; p <= 200; ++p, ++drawn) doc.NewPage().Text(1, 1, "Page " + std::to_string(p), {"Arial", 10});
  };
}
} // namespace

TEST(ReportStatus, ShowsThePageInHandAndCancelStopsTheRun) {
  TQtReportProgress progress;
  EXPECT_TRUE(progress.Status("Generating page 1"));
  QProgressDialog *window = progress.Window();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowTitle(), "Report Status");
  EXPECT_EQ(window->labelText(), "Generating page 1");
  // A picture for a person to look at when TALLYMERE_SHOTS names a folder.
  if (QByteArray dir = qgetenv("TALLYMERE_SHOTS"); !dir.isEmpty())
    window->grab().save(QString::fromUtf8(dir) + "/report-status.png");
  EXPECT_TRUE(progress.Status("Generating page 2"));
  EXPECT_EQ(window->labelText(), "Generating page 2");
  QPushButton *cancel = window->findChild<QPushButton *>();
  ASSERT_NE(cancel, nullptr);
  EXPECT_EQ(cancel->text(), "Cancel");
  cancel->click();
  EXPECT_FALSE(progress.Status("Generating page 3"));
}

TEST(ReportStatus, ThePreviewOpensAtFullSizeAndCancelClosesIt) {
  // Looked at once the preview shows: its zoom, then Cancel in the status
  // window of the next run of pages.
  QPrintPreviewWidget::ZoomMode mode = QPrintPreviewWidget::FitInView;
  double zoom = 0;
  QTimer::singleShot(300, [&] {
    for (QWidget *w : QApplication::topLevelWidgets())
      if (auto *preview = qobject_cast<QPrintPreviewDialog *>(w)) {
        auto *view = preview->findChild<QPrintPreviewWidget *>();
        mode = view->zoomMode();
        if (QByteArray dir = qgetenv("TALLYMERE_SHOTS"); !dir.isEmpty())
          preview->grab().save(QString::fromUtf8(dir) + "/report-preview.png");
        zoom = view->zoomFactor();
        preview->reject();
      }
  });
  int drawn = 0;
  TQtReportOutput output;
  EXPECT_FALSE(output.Output("Summary", ManyPages(drawn)));
  EXPECT_EQ(mode, QPrintPreviewWidget::CustomZoom);
  EXPECT_DOUBLE_EQ(zoom, 1.0);
  EXPECT_EQ(drawn, 200);

  // Cancel while the pages are made: the drawing stops and the preview closes.
  drawn = 0;
  QTimer clicker;
  clicker.callOnTimeout([] {
    for (QWidget *w : QApplication::topLevelWidgets())
      if (auto *status = qobject_cast<QProgressDialog *>(w); status && status->isVisible()) status->cancel();
  });
  clicker.start(0);
  EXPECT_FALSE(output.Output("Summary", [&](TReportDoc &doc) {
    for (int p = 1; p <= 100000; ++p, ++drawn) doc.NewPage().Text(1, 1, "Page", {"Arial", 10});
  }));
  EXPECT_LT(drawn, 100000);
}
