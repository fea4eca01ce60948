// The wizard's new checks before grades go out: the marks to check and their
// Review button on the Scan Tests page, and the Output page naming a key the
// strongest students disagree with, opening the key at that question.
#include "SheetRows.h"
#include "WizardFixture.h"
#include "uScanLine.h"

#include <QAbstractButton>
#include <QLabel>
#include <gtest/gtest.h>

namespace {
// Four questions, key A B C D; answers as bubble numbers.
std::string Student(const std::string &id, const std::vector<int> &answers) {
  TSheetRows rows(4);
  rows.Id(id);
  for (size_t k = 0; k < answers.size(); ++k) rows.Mark(int(k) + 1, answers[k]);
  return ConvertRowsToLine(rows.Rows, rows.IdDigits);
}

void ToScanTests(TWizardFixture &f) {
  f.Show();
  f.Type("edtTestName", "Math");
  f.Type("edtQty", "4");
  f.W->Click("btnNext0");
  f.W->Click("btnNext1");
  f.W->Run([&] { f.L().Session.IngestMasterLine(Student("", {1, 2, 3, 4})); });
  f.W->Click("btnNext2");
}

// Five strong students answer B on question 1 and the rest right; five weak
// ones answer the key's A on question 1 and the rest wrong.
void ScoreClassWithWrongKeyOnOne(TWizardFixture &f) {
  f.W->Run([&] {
    for (int s = 1; s <= 10; ++s) {
      const bool strong = s <= 5;
      f.L().Session.IngestStudentLine(
          Student("00" + std::to_string(10 + s), strong ? std::vector<int>{2, 2, 3, 4} : std::vector<int>{1, 1, 1, 1}));
    }
  });
}

QAbstractButton *Button(TWizardFixture &f, const char *name) {
  return qobject_cast<QAbstractButton *>(f.W->Control(name));
}
QLabel *Label(TWizardFixture &f, const char *name) { return qobject_cast<QLabel *>(f.W->Control(name)); }
} // namespace

TEST(WizardReview, TheReviewButtonFollowsTheMarksToCheck) {
  TWizardFixture f;
  ToScanTests(f);
  f.W->Run([&] { f.L().Session.IngestStudentLine(Student("0042", {1, 2, 3, 1})); });
  EXPECT_FALSE(Button(f, "btnReview")->isEnabled());
  EXPECT_EQ(Label(f, "lblMarksToCheck")->text().toStdString(), "");
  f.W->Run([&] {
    TMarkDoubt d;
    d.StudentId = 42, d.Question = 4, d.SheetQuestion = 4, d.Read = "A", d.Likely = "D", d.Reason = "erased";
    f.L().Session.Doubts.push_back(d);
  });
  EXPECT_TRUE(Button(f, "btnReview")->isEnabled());
  EXPECT_EQ(Label(f, "lblMarksToCheck")->text().toStdString(), "1 mark to check");
  f.W->Run([&] { f.L().Session.Doubts.back().Reviewed = true; });
  EXPECT_FALSE(Button(f, "btnReview")->isEnabled());
  // Going back to the master empties the records, and their doubts go too.
  f.Prompts.Answer(TMsgResult::Yes);
  f.W->Run([&] { f.L().Session.Doubts.back().Reviewed = false; });
  f.W->Click("btnBack3");
  f.W->Click("btnNext2");
  EXPECT_TRUE(f.L().Session.Doubts.empty());
  EXPECT_FALSE(Button(f, "btnReview")->isEnabled());
}

TEST(WizardReview, AWrongKeyIsNamedAndOpenedAtItsQuestion) {
  std::vector<int> opened;
  TWizardServices s;
  s.EditMasterAt = [&](TestSession &session, int question) {
    opened.push_back(question);
    session.kbmMaster.Edit();
    session.kbmMaster.SetString("Q1", "B");
    session.kbmMaster.Post();
    return true;
  };
  TWizardFixture f("", s);
  ToScanTests(f);
  ScoreClassWithWrongKeyOnOne(f);
  f.W->Click("btnNext3");
  EXPECT_FALSE(Label(f, "lblKeyCheck")->isHidden());
  EXPECT_EQ(Label(f, "lblKeyCheck")->text().toStdString(), "Check the key of question 1");
  f.W->Click("btnCheckKey");
  EXPECT_EQ(opened, std::vector<int>{1});
  // The fixed key is checked again at once: nothing left to name.
  EXPECT_TRUE(Label(f, "lblKeyCheck")->isHidden());
  EXPECT_TRUE(Button(f, "btnCheckKey")->isHidden());
}
