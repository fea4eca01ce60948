// The review window worked by keyboard over a real sheet: the cut-out of the
// doubtful row with its windows, values set by key and rescored at once.
// With REVIEW_SHOTS=FOLDER set, it leaves a picture of each step there.
#include "SheetFiles.h"
#include "TScriptedPrompts.h"
#include "TestSession.h"
#include "fmReview.h"

#include <QLabel>

#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// One student, 1234, on a six-question form whose key is B throughout. Both the sheet and the data
// row read B, B, blank, B, B, C, so four of six are right before any change. Three doubts follow:
// question 3 read blank, question 6 read C, and the ID.
struct TReviewFixture {
  TScriptedPrompts Prompts;
  TRecordingSound Sound;
  TestSession S{Prompts, Sound};
  QTemporaryDir Dir;
  std::string Sheet = (Dir.path() + "/a.tif").toStdString();

  TReviewFixture() {
    S.SetFormNumber("33004");
    S.BuildSessionTables(6);
    S.InitPointValues();
    S.CorrectionUser = "teacher1";
    S.kbmMaster.First();
    S.kbmMaster.Edit();
    for (int q = 1; q <= 6; ++q) S.kbmMaster.SetString("Q" + std::to_string(q), "B");
    S.kbmMaster.Post();
    // Answers count from 1 for "A", so 2 is B, 3 is C and 0 leaves question 3 unmarked.
    WriteTiff(Sheet, {StudentSheet("1234", {2, 2, 0, 2, 2, 3})});
    S.kbmData.Append();
    S.kbmData.SetInteger("RecNo", 1);
    S.kbmData.SetInteger("IDNo", 1234);
    for (const char *q : {"Q1", "Q2", "Q4", "Q5"}) S.kbmData.SetString(q, "B");
    S.kbmData.SetString("Q3", "-");
    S.kbmData.SetString("Q6", "C");
    S.kbmData.Post();
    // Question 0 is used for the doubt about the ID.
    S.Doubts = {Doubt(3, "light", ""), Doubt(6, "close", "C"), Doubt(0, "id", "1234")};
  }
  TMarkDoubt Doubt(int q, const std::string &reason, const std::string &read) {
    TMarkDoubt d;
    d.File = d.PageFile = Sheet;
    // Only question 3 gets a likely answer, B, that differs from what was read; every other doubt
    // repeats its reading as Likely.
    d.StudentId = 1234, d.Question = q, d.SheetQuestion = q, d.Read = read, d.Likely = q == 3 ? "B" : read;
    d.Reason = reason, d.Confidence = 0.7;
    return d;
  }
};

// The window's controls by their names in the form.
struct TReviewControls {
  // Found by object name; a name missing from the form leaves a null pointer.
  QLabel *lblCounter, *lblRead, *lblNow, *lblMessage, *imgCrop;
  explicit TReviewControls(QWidget &w)
      : lblCounter(w.findChild<QLabel *>("lblCounter")), lblRead(w.findChild<QLabel *>("lblRead")),
        lblNow(w.findChild<QLabel *>("lblNow")), lblMessage(w.findChild<QLabel *>("lblMessage")),
        imgCrop(w.findChild<QLabel *>("imgCrop")) {}
};

// With REVIEW_SHOTS unset or empty nothing is grabbed or saved.
void Shot(TfrmReview &w, const std::string &name) {
  const QByteArray folder = qgetenv("REVIEW_SHOTS");
  if (!folder.isEmpty()) w.grab().save(QString::fromLocal8Bit(folder) + "/" + QString::fromStdString(name) + ".png");
}
} // namespace

TEST(ReviewWindow, WorkedByKeyboardEveryChangeRescoresAtOnce) {
  TReviewFixture f;
  int changes = 0;
  TfrmReview w(f.S, std::make_unique<TReviewList>(f.S));
  w.Changed = [&] { ++changes; };
  w.show();
  TReviewControls ui(w);
  EXPECT_EQ(ui.lblCounter->text(), "1 of 3");
  EXPECT_EQ(ui.lblRead->text(), "Read: blank");
  ASSERT_FALSE(ui.imgCrop->pixmap().isNull()) << ui.imgCrop->text().toStdString();
  Shot(w, "1-light");
  // A letter key writes that answer into the data row and rescores at once: Q3 becomes B, giving 5
  // of 6, 83.3%.
  QTest::keyClick(&w, 'b');
  EXPECT_EQ(f.S.kbmData.StringAt(0, "Q3"), "B");
  EXPECT_EQ(f.S.ScoreLabel, "Score: 5/6, 83.3%");
  EXPECT_EQ(ui.lblNow->text(), "Now: B  (corrected)");
  Shot(w, "2-corrected");
  // Enter moves on to the next doubt.
  QTest::keyClick(&w, Qt::Key_Return);
  EXPECT_EQ(ui.lblCounter->text(), "2 of 3");
  // "?" is stored as typed, while space stores "-", the same value as a blank reading.
  QTest::keyClick(&w, '?');
  EXPECT_EQ(f.S.kbmData.StringAt(0, "Q6"), "?");
  QTest::keyClick(&w, ' ');
  EXPECT_EQ(f.S.kbmData.StringAt(0, "Q6"), "-");
  QTest::keyClick(&w, 'g'); // not an answer here: refused in the window
  EXPECT_FALSE(ui.lblMessage->text().isEmpty());
  // PageDown and PageUp move between doubts without changing any value.
  QTest::keyClick(&w, Qt::Key_PageDown);
  EXPECT_EQ(ui.lblCounter->text(), "3 of 3");
  ASSERT_FALSE(ui.imgCrop->pixmap().isNull());
  Shot(w, "3-id");
  QTest::keyClick(&w, Qt::Key_PageUp);
  EXPECT_EQ(ui.lblCounter->text(), "2 of 3");
  EXPECT_EQ(changes, 4);
  EXPECT_EQ(f.S.Corrections.All().size(), 3u);
  EXPECT_EQ(MarksToCheckText(f.S), "1 mark to check"); // the ID is left
  QTest::keyClick(&w, Qt::Key_Escape);
  EXPECT_FALSE(w.isVisible());
}

TEST(ReviewWindow, ACellOpensOnItsOwnAndTheLastEnterCloses) {
  TReviewFixture f;
  // The list holds a single cell, row 0 and question 1, which has no doubt; the counter therefore
  // reads "1 of 1".
  TfrmReview w(f.S, std::make_unique<TReviewList>(f.S, 0, 1));
  w.show();
  EXPECT_EQ(TReviewControls(w).lblCounter->text(), "1 of 1");
  // No sheet is known for a cell without a doubt: told in place of the picture.
  EXPECT_FALSE(TReviewControls(w).imgCrop->text().isEmpty());
  // The key sets question 1 of row 0 to D.
  QTest::keyClick(&w, 'd');
  EXPECT_EQ(f.S.kbmData.StringAt(0, "Q1"), "D");
  // Enter on the last item closes the window and accepts it.
  QTest::keyClick(&w, Qt::Key_Return);
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(w.result(), QDialog::Accepted);
}
