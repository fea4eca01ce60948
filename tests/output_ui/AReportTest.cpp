// TfrmAReport offscreen: the controls that follow each other, the export
// base check on "Output Options", and the report run with its files.
#include "OutputFixture.h"
#include "ProgramFolder.h"
#include "fmAReport.h"

#include <QChartView>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {
// Throws when the named control is absent, so a renamed control fails the test instead of leaving
// a null pointer.
template <typename T> T *Find(QWidget &w, const char *name) {
  T *c = w.findChild<T *>(name);
  if (!c) throw std::logic_error(std::string("no control ") + name);
  return c;
}

// Records one report run as the runner received it.
struct TRun {
  std::string Title, File;
  int Pages = 0;
};
} // namespace

TEST(AReport, ControlsExportCheckAndReportRun) {
  TExportSession f;
  TExportSession::BuildClass(f);
  f.S.TestName = "Quiz";
  f.S.TestID = "Q1";
  TTempDir dir;
  SetProgramFolder(dir.Path.string());
  std::vector<TRun> runs;
  // This runner replaces printing. It builds the report on 8.5 × 11 paper only to count its pages,
  // then reports success.
  TReportRunner runner = [&](const std::string &title, const TReportMaker &make, const std::string &file) {
    runs.push_back({title, file, make(8.5, 11).PageCount()});
    return true;
  };
  TfrmAReport form(f.S, f.Prompts, runner, true, "");
  EXPECT_EQ(form.windowTitle(), "Analysis Report");
  EXPECT_NE(form.findChild<QChartView *>("dbcScores"), nullptr);
  auto *edtExport = Find<QLineEdit>(form, "edtExport");
  EXPECT_EQ(edtExport->text().toStdString(), dir.File("Quiz - Q1 - Analysis"));
  EXPECT_FALSE(edtExport->isEnabled());
  Find<QCheckBox>(form, "cbStatistics")->click();
  EXPECT_FALSE(Find<QGroupBox>(form, "rgSD")->isEnabled());
  Find<QCheckBox>(form, "cbStatistics")->click();
  EXPECT_TRUE(Find<QGroupBox>(form, "rgSD")->isEnabled());
  Find<QCheckBox>(form, "cbExport")->click();
  EXPECT_TRUE(edtExport->isEnabled() && Find<QPushButton>(form, "btnExport")->isEnabled());
  if (QByteArray shots = qgetenv("TALLYMERE_SHOTS"); !shots.isEmpty())
    form.grab().save(QString::fromUtf8(shots) + "/analysis-window.png");

  // A base name ending in a folder separator is refused: nothing runs.
  edtExport->setText(QString::fromStdString(dir.Path.string() + "/"));
  // Print is refused because the export base has no file name. Only the message appears, and the
  // runner is never called.
  Find<QPushButton>(form, "btnPrint")->click();
  EXPECT_EQ(
      f.Prompts.Messages(),
      std::vector<std::string>{"A valid directory and file name must be specified before a file can be exported."});
  EXPECT_TRUE(runs.empty());

  // This is the scripted answer to the save dialog. The ".txt" is dropped, leaving "Class" as the
  // base.
  f.Prompts.Answer(std::optional<std::string>(dir.File("Class.txt")));
  Find<QPushButton>(form, "btnExport")->click();
  EXPECT_EQ(edtExport->text().toStdString(), dir.File("Class"));
  Find<QRadioButton>(form, "rbBiased")->click();
  Find<QPushButton>(form, "btnPrint")->click();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].Title, "Test Analysis Report");
  // The report file is named from the test name and ID, while the export files use the base
  // "Class".
  EXPECT_EQ(runs[0].File, dir.File("Quiz - Q1"));
  EXPECT_GE(runs[0].Pages, 1);
  EXPECT_FALSE(form.Options().Unbiased);
  for (const char *suffix :
       {"_PointValues.txt", "_PenaltyValues.txt", "_PopNumbers.txt", "_PopPercent.txt", "_ScoreDist.txt"})
    EXPECT_TRUE(std::filesystem::exists(dir.File(std::string("Class") + suffix))) << suffix;
  // Resets the folder so later tests do not build paths inside the removed temp dir.
  SetProgramFolder("");
}
