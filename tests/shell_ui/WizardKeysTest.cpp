// The wizard driven from the keyboard: pages change only through their
// buttons, edits keep their cursor while typing, grid edits keep the record
// in view, and the focus lands where the teacher types next.
#include "SheetRows.h"
#include "WizardFixture.h"
#include "uScanLine.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {
std::string Line(const TSheetRows &rows) { return ConvertRowsToLine(rows.Rows, rows.IdDigits); }

// Four questions, key A B C D; IDs given with answers as bubble numbers.
std::string Student(const std::string &id, const std::vector<int> &answers) {
  TSheetRows rows(4);
  rows.Id(id);
  for (size_t k = 0; k < answers.size(); ++k) rows.Mark(int(k) + 1, answers[k]);
  return Line(rows);
}

void ToScanMaster(TWizardFixture &f) {
  f.Type("edtTestName", "Math");
  f.Type("edtQty", "4");
  f.W->Click("btnNext0");
  f.W->Click("btnNext1");
  f.W->Run([&] { f.L().Session.IngestMasterLine(Student("", {1, 2, 3, 4})); });
}

// Collects Qt's warnings for the time of a test.
struct TQtWarnings {
  static inline std::vector<std::string> Lines;
  QtMessageHandler Previous;
  TQtWarnings() {
    Lines.clear();
    Previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &, const QString &text) { Lines.push_back(text.toStdString()); });
  }
  ~TQtWarnings() { qInstallMessageHandler(Previous); }
};

QLineEdit *Edit(TWizardFixture &f, const char *name) { return qobject_cast<QLineEdit *>(f.W->Control(name)); }
} // namespace

TEST(WizardKeys, TabKeysNeverChangeThePage) {
  TWizardFixture f;
  f.Show();
  auto *tabs = f.W->findChild<QTabWidget *>("pgcWizard");
  const std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys = {
      {Qt::Key_Tab, Qt::ControlModifier},      {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier},
      {Qt::Key_PageDown, Qt::ControlModifier}, {Qt::Key_PageUp, Qt::ControlModifier},
      {Qt::Key_Right, Qt::NoModifier},         {Qt::Key_Left, Qt::NoModifier},
      {Qt::Key_End, Qt::NoModifier},           {Qt::Key_Home, Qt::NoModifier},
      {Qt::Key_Tab, Qt::ControlModifier},      {Qt::Key_Tab, Qt::ControlModifier}};
  auto pressEverywhere = [&] {
    const int page = f.L().Page;
    QWidget *pageWidget = tabs->widget(page);
    for (QWidget *target : {static_cast<QWidget *>(tabs), static_cast<QWidget *>(tabs->tabBar()), pageWidget,
                            f.W->findChild<QWidget *>(QString("btnNext%1").arg(page))})
      for (auto [key, mods] : keys) {
        if (!target) continue;
        QTest::keyClick(target, key, mods);
        ASSERT_EQ(tabs->currentIndex(), page) << "key " << key << " on " << target->objectName().toStdString();
      }
  };
  pressEverywhere();
  ToScanMaster(f);
  f.W->Click("btnBack2");
  pressEverywhere(); // Point Values
  f.W->Click("btnNext1");
  f.W->Run([&] { f.L().Session.IngestMasterLine(Student("", {1, 2, 3, 4})); });
  pressEverywhere(); // Scan Master with a master
  f.W->Click("btnNext2");
  f.W->Run([&] { f.L().Session.IngestStudentLine(Student("0042", {1, 2, 3, 1})); });
  pressEverywhere(); // Scan Tests
  // The previous page's Next is out of reach: it would empty the records
  // without the question that Back asks.
  f.W->Click("btnNext2");
  EXPECT_EQ(f.L().Page, wpScanTests);
  EXPECT_EQ(f.L().Session.kbmData.RecordCount(), 1);
  f.W->Click("btnNext3");
  pressEverywhere(); // Output
  f.W->Click("btnNext4");
  pressEverywhere(); // Finished
  EXPECT_TRUE(f.Prompts.Records().empty());
}

TEST(WizardKeys, PointEditsTypeLikeAnyEdit) {
  TWizardFixture f;
  f.Show();
  f.Type("edtTestName", "Math");
  f.Type("edtQty", "4");
  f.W->Click("btnNext0");
  QLineEdit *edit = Edit(f, "edtPoint3");
  TMemTable &master = f.L().Session.kbmMaster;
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(edit, "15");
  EXPECT_EQ(master.AsString("P3"), "15");
  QTest::keyClick(edit, Qt::Key_Home);
  QTest::keyClicks(edit, "23");
  EXPECT_EQ(edit->text(), "2315");
  EXPECT_EQ(master.AsString("P3"), "2315");
  // A selection is replaced by what is typed.
  QTest::keyClick(edit, Qt::Key_End);
  QTest::keyClick(edit, Qt::Key_Left, Qt::ShiftModifier);
  QTest::keyClick(edit, Qt::Key_Left, Qt::ShiftModifier);
  QTest::keyClicks(edit, ".5");
  EXPECT_EQ(edit->text(), "23.5");
  EXPECT_EQ(master.AsString("P3"), "23.5");
  // Undo steps back through the typing, and the record follows.
  QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_NE(edit->text(), "23.5");
  EXPECT_EQ(master.AsString("P3"), edit->text().toStdString());
  // Other edits of the page are untouched and still shown from the record.
  EXPECT_EQ(Edit(f, "edtPoint2")->text(), "1");
}

TEST(WizardKeys, EditingAGridCellKeepsTheRecordInView) {
  TQtWarnings warnings;
  TWizardFixture f;
  f.Show();
  QApplication::setActiveWindow(f.W.get());
  ToScanMaster(f);
  f.W->Click("btnNext2");
  f.W->Run([&] {
    f.L().Session.IngestStudentLine(Student("0001", {1, 2, 3, 4}));
    f.L().Session.IngestStudentLine(Student("0002", {1, 2, 3, 1}));
    f.L().Session.IngestStudentLine(Student("0003", {2, 2, 3, 4}));
  });
  auto *grid = f.W->findChild<QTableView *>("dbgData");
  TestSession &s = f.L().Session;
  grid->setFocus();
  grid->setCurrentIndex(grid->model()->index(1, 4)); // ID 2, question 4
  ASSERT_EQ(s.kbmData.AsInteger("IDNo"), 2);
  EXPECT_EQ(s.ScoreLabel, "Score: 3/4, 75%");
  grid->edit(grid->currentIndex());
  auto *editor = grid->viewport()->findChild<QLineEdit *>();
  ASSERT_NE(editor, nullptr);
  editor->selectAll();
  QTest::keyClicks(editor, "d");
  QTest::keyClick(editor, Qt::Key_Return);
  // The grid commits the cell and closes its editor in turn, and the page
  // shows the rescored record after that: on a busy machine this takes
  // longer than a fixed wait.
  for (int i = 0; i < 300 && grid->viewport()->findChild<QLineEdit *>(); ++i) QTest::qWait(10);
  QTest::qWait(50);
  EXPECT_EQ(s.kbmData.AsInteger("IDNo"), 2);
  EXPECT_EQ(s.kbmData.AsString("Q4"), "D");
  EXPECT_EQ(grid->currentIndex().row(), 1);
  EXPECT_EQ(s.ScoreLabel, "Score: 4/4, 100%");
  EXPECT_EQ(f.W->findChild<QLabel *>("lblScore")->text(), "Score: 4/4, 100%");
  EXPECT_EQ(f.W->findChild<QLabel *>("lblStudent")->text(), "Student ID: 2");
  for (const std::string &w : warnings.Lines) EXPECT_EQ(w.find("Editor"), std::string::npos) << w;
}

TEST(WizardKeys, FocusGoesToTheTestName) {
  TWizardFixture f;
  f.Show();
  QWidget *name = f.W->Control("edtTestName");
  EXPECT_EQ(f.W->focusWidget(), name); // when the wizard opens
  f.W->Control("edtQty")->setFocus();
  f.W->Click("btnNext0");
  EXPECT_EQ(f.Prompts.Messages(), std::vector<std::string>{"Test Name and Form Number must be entered."});
  EXPECT_EQ(f.W->focusWidget(), name);
}

TEST(WizardKeys, DeletingTheLastRecordClearsTheStudentLabel) {
  TWizardFixture f;
  f.Show();
  ToScanMaster(f);
  f.W->Click("btnNext2");
  f.W->Run([&] { f.L().Session.IngestStudentLine(Student("0042", {1, 2, 3, 1})); });
  auto *label = f.W->findChild<QLabel *>("lblStudent");
  EXPECT_EQ(label->text(), "Student ID: 42");
  f.Prompts.Answer(TMsgResult::Yes);
  f.W->Click("btnDeleteRecord");
  EXPECT_TRUE(f.L().Session.kbmData.IsEmpty());
  EXPECT_EQ(label->text().trimmed(), "");
}

TEST(WizardKeys, AltNIsNextAlsoBesideTheNamesCheckBox) {
  // "Use student &names file" shares its letter with "&Next  " on the
  // Configuration and Output pages.
  TWizardFixture f;
  f.Show();
  f.W->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(f.W.get()));
  f.Type("edtTestName", "Math");
  f.Type("edtQty", "4");
  auto *namesC = qobject_cast<QAbstractButton *>(f.W->Control("cbNamesC"));
  QTest::keyClick(f.W.get(), Qt::Key_N, Qt::AltModifier);
  EXPECT_EQ(f.L().Page, wpPointValues);
  EXPECT_FALSE(namesC->isChecked());
  f.W->Click("btnNext1");
  f.W->Run([&] { f.L().Session.IngestMasterLine(Student("", {1, 2, 3, 4})); });
  f.W->Click("btnNext2");
  f.W->Click("btnNext3");
  ASSERT_EQ(f.L().Page, wpOutput);
  QTest::keyClick(f.W.get(), Qt::Key_N, Qt::AltModifier);
  EXPECT_EQ(f.L().Page, wpFinished);
}

TEST(WizardKeys, EscapeKeepsTheWizardAndItsRecords) {
  TWizardFixture f;
  f.Show();
  ToScanMaster(f);
  f.W->Click("btnNext2");
  f.W->Run([&] { f.L().Session.IngestStudentLine(Student("0042", {1, 2, 3, 1})); });
  for (QWidget *target : {static_cast<QWidget *>(f.W.get()), f.W->Control("dbgData")})
    QTest::keyClick(target, Qt::Key_Escape);
  EXPECT_TRUE(f.W->isVisible());
  EXPECT_EQ(f.L().Page, wpScanTests);
  EXPECT_EQ(f.L().Session.kbmData.RecordCount(), 1);
  EXPECT_EQ(f.Writes, 0); // not closed: the settings are written when it closes
  // The close box still closes it normally.
  f.W->close();
  EXPECT_FALSE(f.W->isVisible());
  EXPECT_EQ(f.Writes, 1);
}
