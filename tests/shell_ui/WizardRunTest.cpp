// A folder scored from the wizard: the pages follow every sheet, the
// progress box counts them and its Cancel stops after the sheet in hand.
#include "SheetFiles.h"
#include "TQtScoreFeedback.h"
#include "WizardFixture.h"

#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// The program's feedback, with a teacher who watches the window after each
// sheet and presses Cancel while sheet CancelAt is being scored.
struct TWatchingFeedback : TQtScoreFeedback {
  TfrmTestWork *W = nullptr;
  int CancelAt = 0;
  std::vector<std::string> Seen;
  bool SheetScored(int done, int total) override {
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

TEST(WizardRun, AFolderRunShowsEverySheetAndCancelStopsAfterTheCurrentOne) {
  TTempFolder folder;
  WriteTiff(folder / "master.tif", {StudentSheet("", {1, 2, 3, 4})});
  const std::string students = folder / "class";
  std::filesystem::create_directories(students);
  WriteTiff(students + "/a.tif", {StudentSheet("0001", {1, 2, 3, 4})});
  WriteTiff(students + "/b.tif", {StudentSheet("0002", {1, 2, 3, 1})});
  WriteTiff(students + "/c.tif", {StudentSheet("0003", {1, 2, 1, 1})});
  auto feedback = std::make_shared<TWatchingFeedback>();
  feedback->CancelAt = 2;
  TWizardServices services;
  SetScoringCommands(services, feedback);
  TWizardFixture f("", services);
  feedback->W = f.W.get();
  f.Show();
  f.Type("edtTestName", "Math");
  f.Type("edtQty", "4");
  f.W->Click("btnNext0");
  f.W->Click("btnNext1");
  f.Prompts.Answer(std::optional<std::string>(folder / "master.tif"));
  f.W->Run([&] { f.L().MenuScoreFile(); });
  f.W->Click("btnNext2");
  f.Prompts.Answer(std::optional<std::string>(students));
  f.W->Run([&] { f.L().MenuScoreDirectory(); });
  EXPECT_EQ(feedback->Seen, (std::vector<std::string>{"Student ID: 1 | Score: 4/4, 100% | Sheet 1 of 3 scored",
                                                      "Student ID: 2 | Score: 3/4, 75% | Sheet 2 of 3 scored"}));
  EXPECT_EQ(f.L().Session.kbmData.RecordCount(), 2); // what was scored stays
  EXPECT_EQ(feedback->Progress(), nullptr);          // the box goes with the run
  EXPECT_TRUE(f.Prompts.Messages().empty());
}
