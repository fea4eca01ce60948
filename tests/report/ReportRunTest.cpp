// A report run hands each page on as soon as the next one begins, so only the
// page being drawn is held, tells its status page by page, and a Cancel ends
// it with the old file left as it was.
#include "ReportFiles.h"
#include "ReportProgress.h"

#include <QDir>
#include <QTemporaryDir>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {
struct TScriptedProgress : IReportProgress {
  std::vector<std::string> Shown;
  int CancelAt = 0; // the status number answered with Cancel, 0 for never
  bool Status(const std::string &text) override {
    Shown.push_back(text);
    return static_cast<int>(Shown.size()) != CancelAt;
  }
};

std::string Read(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}
} // namespace

TEST(ReportRun, PagesGoOnAsTheyAreDoneAndCancelKeepsTheOldFile) {
  // While page n is drawn, pages before it have been handed on and dropped.
  TScriptedProgress progress;
  std::vector<size_t> kept, told;
  const TReportMaker make = [&](TReportDoc &doc) {
    for (int p = 1; p <= 5; ++p) {
      doc.NewPage().Text(1, 1, "Page " + std::to_string(p), {"Arial", 10});
      kept.push_back(doc.Pages().size());
      told.push_back(progress.Shown.size());
    }
  };
  QTemporaryDir dir;
  const std::string path = dir.filePath("r.html").toStdString();
  {
    TReportDoc doc(8.5, 11);
    auto writer = OpenReportHtml(path, {});
    ASSERT_TRUE(RunReport(make, doc, *writer, &progress, kPrintingPage));
    writer->Finish();
    EXPECT_EQ(doc.PageCount(), 5);
  }
  EXPECT_EQ(kept, std::vector<size_t>(5, 1));
  EXPECT_EQ(told, (std::vector<size_t>{0, 1, 2, 3, 4}));
  EXPECT_EQ(progress.Shown, (std::vector<std::string>{"Printing page 1", "Printing page 2", "Printing page 3",
                                                      "Printing page 4", "Printing page 5"}));
  const std::string complete = Read(path);
  EXPECT_NE(complete.find("Page 5"), std::string::npos);

  // Cancelled at the third page: the drawing stops, the old file stays whole
  // and nothing else is left in the folder.
  TScriptedProgress cancelling;
  cancelling.CancelAt = 3;
  int drawn = 0;
  const TReportMaker counting = [&](TReportDoc &doc) {
    for (int p = 1; p <= 5; ++p, ++drawn) doc.NewPage().Text(1, 1, "Again " + std::to_string(p), {"Arial", 10});
  };
  {
    TReportDoc doc(8.5, 11);
    auto writer = OpenReportHtml(path, {});
    EXPECT_FALSE(RunReport(counting, doc, *writer, &cancelling, kGeneratingPage));
  }
  EXPECT_EQ(cancelling.Shown.back(), "Generating page 3");
  EXPECT_EQ(drawn, 3);
  EXPECT_EQ(Read(path), complete);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"r.html"});
}
