// The wizard's buttons for question groups and penalties and its "Edit
// Master Answers" command, with recording dialogs and with the real ones.
#include "SheetRows.h"
#include "TraceLog.h"
#include "WizardFixture.h"
#include "fmEditMasterData.h"
#include "fmGroupSetup.h"
#include "fmPenaltySetup.h"
#include "uScanLine.h"

#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
// Configuration left with four questions, `onPointValues` run on the Point
// Values page, the master key A B C D read, and one student (ID 7) who
// answered A B A -.
void ToScanTests(TWizardFixture &f, const std::function<void()> &onPointValues) {
  f.Show();
  f.Type("edtTestName", "Math");
  f.Type("edtQty", "4");
  f.W->Click("btnNext0");
  onPointValues();
  f.W->Click("btnNext1");
  TSheetRows key(4), sheet(4);
  // Key question q gets bubble q, giving A B C D; the student marks bubbles 1, 2 and 1 and leaves
  // question 4 blank.
  for (int q = 1; q <= 4; ++q) key.Mark(q, q);
  sheet.Id("0007").Mark(1, 1).Mark(2, 2).Mark(3, 1);
  f.W->Run([&] { f.L().Session.IngestMasterLine(ConvertRowsToLine(key.Rows, 4)); });
  f.W->Click("btnNext2");
  f.W->Run([&] { f.L().Session.IngestStudentLine(ConvertRowsToLine(sheet.Rows, 4)); });
}

// Clicks `button` of the modal dialog of type T as soon as it is shown,
// after `act` has worked on it.
template <typename T> void WhenShown(std::function<void(T &)> act, const char *button) {
  // The zero timer queues the check for the event loop, and that loop runs inside the modal dialog
  // opened by the caller's next click, so WhenShown must be called before that click.
  QTimer::singleShot(0, [act, button] {
    auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    act(*dialog);
    dialog->template findChild<QPushButton *>(button)->click();
  });
}
} // namespace

TEST(WizardGroups, ButtonsOpenTheDialogsOnTheSessionTables) {
  int groups = 0, penalties = 0;
  std::vector<std::string> traced;
  SetTraceSink([&](const std::string &l) { traced.push_back(l); });
  TWizardServices s;
  s.GroupSetup = [&](TestSession &) { ++groups; };
  // Stands in for the penalty dialog by giving question 3 a penalty of 0.5 on the master record.
  s.PenaltySetup = [&](TestSession &session) {
    ++penalties;
    session.kbmMaster.Edit();
    session.kbmMaster.SetString("S3", "0.5");
    session.kbmMaster.Post();
  };
  // Stands in for the key editor: question 3's answer becomes A, and true reports the edit as
  // accepted.
  s.EditMasterData = [](TestSession &session) {
    session.kbmMaster.Edit();
    session.kbmMaster.SetString("Q3", "A");
    session.kbmMaster.Post();
    return true;
  };
  TWizardFixture f("", s);
  ToScanTests(f, [&] {
    f.W->Click("btnGroupSetup");
    f.W->Click("btnPenalty");
  });
  EXPECT_EQ(groups, 1);
  EXPECT_EQ(penalties, 1);
  TestSession &session = f.L().Session;
  // Student A B A - against key A B C D: two right, question 3 wrong with its 0.5 penalty and
  // question 4 blank, so 2 - 0.5 = 1.5 of 4, 37.5%.
  EXPECT_EQ(session.ScoreLabel, "Score: 1.5/4, 37.5%") << "the wrong A on question 3 costs its penalty";
  traced.clear();
  // The grid is told that the colours of the record's answers changed.
  auto *grid = qobject_cast<QTableView *>(f.W->Control("dbgData"));
  QSignalSpy changed(grid->model(), &QAbstractItemModel::dataChanged);
  f.W->Run([&] { f.L().MenuEditMasterAnswers(); });
  // Row 0 is the only student record, and column 3 holds question 3 in this grid.
  const QModelIndex q3 = grid->model()->index(0, 3);
  // A signal counts if its range covers that cell and its roles are empty, meaning all roles, or
  // include the background role.
  EXPECT_TRUE(std::any_of(changed.begin(), changed.end(), [&](const QList<QVariant> &signal) {
    const auto from = signal[0].value<QModelIndex>(), to = signal[1].value<QModelIndex>();
    const auto roles = signal[2].value<QList<int>>();
    return from.row() <= q3.row() && q3.row() <= to.row() && from.column() <= q3.column() &&
           q3.column() <= to.column() && (roles.isEmpty() || roles.contains(Qt::BackgroundRole));
  })) << "question 3 turned right";
  // With Q3 keyed A the student has three right and no penalty applies: 3 of 4, 75%.
  EXPECT_EQ(session.ScoreLabel, "Score: 3/4, 75%") << "the new key scores the record in view at once";
  EXPECT_EQ(session.kbmError.RecordCount(), 1);
  EXPECT_EQ(traced, std::vector<std::string>{"Scan Tests Edit Master Answers Clicked"});
  f.W->Click("btnNext3");
  f.W->Click("BitBtn2");
  EXPECT_EQ(groups, 2);
  SetTraceSink(nullptr);
}

TEST(WizardGroups, RealDialogsChangeTheSessionAtOnce) {
  TScriptedPrompts dialogPrompts;
  TWizardServices real = RealWizardServices(nullptr, dialogPrompts), s;
  s.GroupSetup = real.GroupSetup;
  s.PenaltySetup = real.PenaltySetup;
  s.EditMasterData = real.EditMasterData;
  TWizardFixture f("", s);
  TestSession &session = f.L().Session;
  ToScanTests(f, [&] {
    // Queued before the Penalty click: types 0.25 into edtDPoint and presses BitBtn1 before OK; S4
    // below and the later score both show that the value reached questions 3 and 4.
    WhenShown<TfrmPenaltySetup>(
        [](TfrmPenaltySetup &d) {
          d.edtDPoint()->setText("0.25");
          d.findChild<QPushButton *>("BitBtn1")->click();
        },
        "btnOK");
    f.W->Click("btnPenalty");
    EXPECT_EQ(session.kbmMaster.AsString("S4"), "0.25");

    // The group dialog's BitBtn3 asks for a description through its own prompts, which answer
    // Reading; the new group follows the one already there.
    dialogPrompts.Answer(std::string("Reading"));
    WhenShown<TfrmGroupSetup>([](TfrmGroupSetup &d) { d.findChild<QPushButton *>("BitBtn3")->click(); }, "btnOK");
    f.W->Click("btnGroupSetup");
    ASSERT_EQ(session.kbmGroups.RecordCount(), 2);
    EXPECT_EQ(session.kbmGroups.StringAt(1, "GGroupDesc"), "Reading");
  });
  // Two right, less 0.25 for question 3, is 1.75 of 4, 43.75%, shown with one decimal as 43.8.
  EXPECT_EQ(session.ScoreLabel, "Score: 1.75/4, 43.8%") << "the wrong A on question 3 costs 0.25";
  // Cancel leaves the key; OK with a changed answer rescores.
  WhenShown<TfrmEditMasterData>([](TfrmEditMasterData &) {}, "btnCancel");
  f.W->Run([&] { f.L().MenuEditMasterAnswers(); });
  // Cancel must not leave the master table in edit state.
  EXPECT_EQ(session.kbmMaster.State(), TTableState::Browse);
  EXPECT_EQ(session.ScoreLabel, "Score: 1.75/4, 43.8%");
  // In this dialog's grid column 3 is question 4, as Q4 shows below; keying it - makes the blank
  // answer right: 3 - 0.25 = 2.75, 68.75%, shown as 68.8.
  WhenShown<TfrmEditMasterData>(
      [](TfrmEditMasterData &d) { d.dbgMaster()->model()->setData(d.dbgMaster()->model()->index(0, 3), "-"); },
      "btnOk");
  f.W->Run([&] { f.L().MenuEditMasterAnswers(); });
  EXPECT_EQ(session.kbmMaster.AsString("Q4"), "-");
  EXPECT_EQ(session.ScoreLabel, "Score: 2.75/4, 68.8%");
}
