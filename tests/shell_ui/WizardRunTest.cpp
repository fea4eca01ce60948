// A folder scored from the wizard: the pages follow the sheets as often as a
// screen shows them, the progress box counts them and its Cancel stops after
// the sheet in hand.
#include "SheetFiles.h"
#include "TQtScoreFeedback.h"
#include "WizardFixture.h"

#include <QApplication>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <thread>

namespace {
// The program's feedback, with a teacher who watches the window after each
// sheet and presses Cancel while sheet CancelAt is being scored. With
// SheetMs, every sheet takes that long to score (a slow scanner, say).
struct TWatchingFeedback : TQtScoreFeedback {
  TfrmTestWork *W = nullptr;
  int CancelAt = 0, SheetMs = 0;
  std::vector<std::string> Seen;
  bool SheetScored(int done, int total) override {
    std::this_thread::sleep_for(std::chrono::milliseconds(SheetMs));
    if (done == CancelAt && Progress()) QTest::mouseClick(Progress()->findChild<QPushButton *>(), Qt::LeftButton);
    const bool goOn = TQtScoreFeedback::SheetScored(done, total);
    Seen.push_back(W->findChild<QLabel *>("lblStudent")->text().toStdString() + " | " +
                   W->findChild<QLabel *>("lblScore")->text().toStdString() + " | " +
                   Progress()->labelText().toStdString());
    // Pictures for a person to look at, when asked for.
    const QByteArray shots = qgetenv("TALLYMERE_SHOTS");
    if (!shots.isEmpty() && done == 1) {
      W->grab().save(QString::fromUtf8(shots) + "/run-sheet1.png");
      Progress()->grab().save(QString::fromUtf8(shots) + "/run-progress.png");
    }
    return goOn;
  }
};
} // namespace

namespace {
struct TFolderRun {
  TTempFolder Folder;
  std::shared_ptr<TWatchingFeedback> Feedback = std::make_shared<TWatchingFeedback>();
  TWizardServices Services;
  std::unique_ptr<TWizardFixture> F;

  // The master scored, and the students' folder chosen next: students 0001,
  // 0002, 0003, ... with 4, 3, 2, 4, 3, 2, ... right answers.
  explicit TFolderRun(int students = 3) {
    WriteTiff(Folder / "master.tif", {StudentSheet("", {1, 2, 3, 4})});
    const std::string folder = Folder / "class";
    std::filesystem::create_directories(folder);
    const std::vector<std::vector<int>> answers{{1, 2, 3, 4}, {1, 2, 3, 1}, {1, 2, 1, 1}};
    for (int i = 1; i <= students; ++i) {
      char id[8];
      std::snprintf(id, sizeof id, "%04d", i);
      WriteTiff(folder + "/s" + id + ".tif", {StudentSheet(id, answers[(i - 1) % 3])});
    }
    SetScoringCommands(Services, Feedback);
    F = std::make_unique<TWizardFixture>("", Services);
    Feedback->W = F->W.get();
    F->Show();
    F->Type("edtTestName", "Math");
    F->Type("edtQty", "4");
    F->W->Click("btnNext0");
    F->W->Click("btnNext1");
    F->Prompts.Answer(std::optional<std::string>(Folder / "master.tif"));
    F->W->Run([&] { F->L().MenuScoreFile(); });
    F->W->Click("btnNext2");
    F->Prompts.Answer(std::optional<std::string>(folder));
  }
  void ScoreDirectory() {
    F->W->Run([&] { F->L().MenuScoreDirectory(); });
  }
};
} // namespace

TEST(WizardRun, SlowSheetsAreEachShownAndCancelStopsAfterTheCurrentOne) {
  TFolderRun run;
  run.Feedback->SheetMs = 60; // longer than the window waits between drawings
  run.Feedback->CancelAt = 2;
  run.ScoreDirectory();
  EXPECT_EQ(run.Feedback->Seen, (std::vector<std::string>{"Student ID: 1 | Score: 4/4, 100% | Sheet 1 of 3 scored",
                                                          "Student ID: 2 | Score: 3/4, 75% | Sheet 2 of 3 scored"}));
  EXPECT_EQ(run.F->L().Session.kbmData.RecordCount(), 2); // what was scored stays
  EXPECT_EQ(run.Feedback->Progress(), nullptr);           // the box goes with the run
  EXPECT_TRUE(run.F->Prompts.Messages().empty());
}

TEST(WizardRun, FastSheetsAreDrawnAtTheScreensPaceAndTheLastOneIsShown) {
  TFolderRun run(45); // more than the grid shows at once
  run.ScoreDirectory();
  ASSERT_EQ(run.Feedback->Seen.size(), 45u);
  EXPECT_EQ(run.Feedback->Seen.back(), "Student ID: 45 | Score: 2/4, 50% | Sheet 45 of 45 scored");
  EXPECT_EQ(run.F->L().Session.kbmData.RecordCount(), 45);
  QApplication::processEvents();
  auto *grid = run.F->W->findChild<QTableView *>("dbgData");
  EXPECT_EQ(grid->currentIndex().row(), 44) << "the last sheet's record is current";
  EXPECT_TRUE(grid->viewport()->rect().intersects(grid->visualRect(grid->currentIndex()))) << "and in view";
}
