// The groups, penalty and master dialogs over a session's tables, driven
// through their controls. With TALLYMERE_SHOTS naming a folder, pictures of
// the three dialogs are saved there for a person to look at.
#include "TScriptedPrompts.h"
#include "TestSession.h"
#include "fmEditMasterData.h"
#include "fmGroupSetup.h"
#include "fmPenaltySetup.h"
#include "uGroupSetup.h"
#include "uHexLines.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>

namespace fs = std::filesystem;

namespace {
// Saves a picture of the widget only when TALLYMERE_SHOTS is set and not empty, as the folder plus
// name plus ".png"; without it nothing happens, so the tests run the same either way, and the
// save's result is ignored.
void Shot(QWidget &w, const char *name) {
  const QByteArray dir = qgetenv("TALLYMERE_SHOTS");
  if (!dir.isEmpty()) w.grab().save(QString::fromUtf8(dir) + "/" + name + ".png");
}

// Finds the push button by object name anywhere under the dialog. ASSERT_NE in a void helper
// returns from the helper only, so a missing button fails the test while the caller carries on.
void Click(QWidget &dialog, const char *button) {
  auto *b = dialog.findChild<QPushButton *>(button);
  ASSERT_NE(b, nullptr) << button;
  b->click();
}

void DoubleClickRow(QTableView *grid, int row) {
  // Aims at the centre of column 1 of the row; visualRect is empty for a row that is not laid out,
  // so the grid must be shown first.
  const QRect cell = grid->visualRect(grid->model()->index(row, 1));
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
  QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

// Types into one cell the way a teacher does: the first key opens the cell's
// editor, the rest go to it, Enter stores the text (or the editor stays
// open when `enter` is false).
void TypeInCell(QTableView *grid, int column, const std::string &keys, bool enter = true) {
  // Only row 0 is ever typed into; making the cell current sends the first key there, which opens
  // its editor. `keys` needs at least one character.
  grid->setCurrentIndex(grid->model()->index(0, column));
  QTest::keyClick(grid, keys[0]);
  QLineEdit *editor = nullptr; // editors closed earlier are hidden until deleted
  for (QLineEdit *e : grid->findChildren<QLineEdit *>())
    if (e->isVisible()) editor = e;
  ASSERT_NE(editor, nullptr) << "a key opens the editor";
  QTest::keyClicks(editor, QString::fromStdString(keys.substr(1)));
  // With `enter` false the text stays in the open editor, for the caller to test what happens to
  // it.
  if (!enter) return;
  QTest::keyClick(editor, Qt::Key_Return);
  QApplication::processEvents(); // the grid stores the text after the key
}

// Members start in declaration order, so Prompts and Sound exist before S is built with them; the
// tables for `n` questions and their point values are ready before any dialog sees them.
struct TSessionFixture {
  TScriptedPrompts Prompts;
  TSilentSound Sound;
  TestSession S{Prompts, Sound};
  explicit TSessionFixture(int n) {
    S.BuildSessionTables(n);
    S.InitPointValues();
  }
  // Writes answers[q-1] into field Qq of the first master record, for q from 1, inside one Edit
  // and Post.
  void SetMaster(const std::string &answers) {
    S.kbmMaster.First();
    S.kbmMaster.Edit();
    for (size_t q = 1; q <= answers.size(); ++q)
      S.kbmMaster.SetString("Q" + std::to_string(q), std::string(1, answers[q - 1]));
    S.kbmMaster.Post();
  }
};
} // namespace

TEST(GroupSetupDialog, ListsFollowTheTablesAndEveryCommandAppliesAtOnce) {
  TSessionFixture f(12);
  TfrmGroupSetup dialog(f.S.kbmGroups, f.S.kbmQGroups, f.Prompts, false);
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), "Brightfold Question Groups Setup");
  EXPECT_EQ(TfrmGroupSetup(f.S.kbmGroups, f.S.kbmQGroups, f.Prompts, true).windowTitle(),
            "Orvanta Question Groups Setup");
  // Each click of BitBtn3 takes the answer scripted just before it as the new group's name, so the
  // two groups land at rows 1 and 2 after row 0.
  for (const char *name : {"Reading", "Grammar \"core\""}) {
    f.Prompts.Answer(std::string(name));
    Click(dialog, "BitBtn3");
  }
  EXPECT_EQ(dialog.dbgGroups()->currentIndex().row(), 2) << "the new group is the current row";
  // Row 2 is double-clicked with group row 2 and then group row 1 current, row 4 only with row 2,
  // then btnAddQuestion; the checks below show question row 2 in groups (1,3,2) and row 4 in
  // (1,3).
  DoubleClickRow(dialog.dbgQuestions(), 2);
  DoubleClickRow(dialog.dbgQuestions(), 4);
  dialog.dbgGroups()->setCurrentIndex(dialog.dbgGroups()->model()->index(1, 0));
  DoubleClickRow(dialog.dbgQuestions(), 2);
  Click(dialog, "btnAddQuestion");
  EXPECT_EQ(f.S.kbmQGroups.StringAt(2, "QGroups"), "(1,3,2)");
  EXPECT_EQ(f.S.kbmQGroups.StringAt(4, "QGroups"), "(1,3)");
  EXPECT_EQ(dialog.dbgQuestions()->model()->index(2, 1).data().toString(), "(1,3,2)") << "the list shows it";
  Click(dialog, "btnRemoveQuestion");
  EXPECT_EQ(f.S.kbmQGroups.StringAt(2, "QGroups"), "(1,3)");
  Shot(dialog, "group-setup");

  // Row 0 holds the overall group, which the dialog refuses to delete, showing
  // kCannotDeleteOverall.
  dialog.dbgGroups()->setCurrentIndex(dialog.dbgGroups()->model()->index(0, 0));
  Click(dialog, "btnDeleteGroup");
  EXPECT_EQ(f.Prompts.Messages().back(), kCannotDeleteOverall);

  // A file that is no group settings file, then a good one.
  const fs::path dir = fs::temp_directory_path() / ("tallymere-group-dialog-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // A single plain line is no group settings file: an error message, and the three groups are left
  // as they were.
  std::ofstream(dir / "plain.TGS", std::ios::binary) << "Reading\r\n";
  f.Prompts.Answer((dir / "plain.TGS").string());
  Click(dialog, "btnRead");
  EXPECT_EQ(f.Prompts.Records().back().Kind, TMsgKind::Error);
  EXPECT_EQ(f.S.kbmGroups.RecordCount(), 3);
  // A names line then a question line: rows the file has no line for keep their groups, as the
  // check on row 2 shows.
  WriteHexFile((dir / "two.TGS").string(), {"\"All\"\t\"Two\"", "(1,2)"});
  f.Prompts.Answer((dir / "two.TGS").string());
  Click(dialog, "btnRead");
  EXPECT_EQ(dialog.dbgGroups()->model()->rowCount(), 2);
  EXPECT_EQ(dialog.dbgGroups()->model()->index(1, 1).data().toString(), "Two");
  EXPECT_EQ(dialog.dbgQuestions()->model()->index(0, 1).data().toString(), "(1,2)");
  EXPECT_EQ(dialog.dbgQuestions()->model()->index(2, 1).data().toString(), "(1,3)") << "past the file's lines";
  // The answer has no extension; the check below shows ".TGS" added.
  f.Prompts.Answer((dir / "saved").string());
  Click(dialog, "btnSave");
  EXPECT_TRUE(fs::exists(dir / "saved.TGS"));
  fs::remove_all(dir);
  Click(dialog, "btnOK");
  EXPECT_FALSE(dialog.isVisible());
}

TEST(PenaltySetupDialog, OneEditorPerQuestionTenToAColumn) {
  TSessionFixture f(25);
  TfrmPenaltySetup dialog(f.S.kbmMaster, 25, true);
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), "Orvanta Question Penalty Setup");
  // With 25 questions the editors fill columns at x 40 and 120 with ten each, leaving five at x
  // 200; dbeS25 is the fifth in the third column.
  ASSERT_EQ(dialog.Editors().size(), 25u);
  std::map<int, int> perColumn;
  for (QLineEdit *e : dialog.Editors()) ++perColumn[e->x()];
  EXPECT_EQ(perColumn, (std::map<int, int>{{40, 10}, {120, 10}, {200, 5}}));
  auto *last = dialog.findChild<QLineEdit *>("dbeS25");
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->geometry(), QRect(200, 110, 35, 21));
  ASSERT_NE(dialog.findChild<QLabel *>("lblS25"), nullptr);
  EXPECT_EQ(dialog.findChild<QLabel *>("lblS25")->geometry().topLeft(), QPoint(168, 114));
  EXPECT_EQ(dialog.edtDPoint()->text(), "0");
  EXPECT_EQ(f.S.kbmMaster.AsString("S7"), "0") << "penalties never set become 0";

  auto *third = dialog.findChild<QLineEdit *>("dbeS3");
  third->selectAll();
  // Only digits and one point survive "1a.5-x", giving "1.5", which reaches S3 with each key, not
  // on leaving the editor.
  QTest::keyClicks(third, "1a.5-x");
  EXPECT_EQ(third->text(), "1.5");
  EXPECT_EQ(f.S.kbmMaster.AsString("S3"), "1.5") << "stored as typed, at once";
  QTest::keyClick(third, Qt::Key_Backspace);
  EXPECT_EQ(f.S.kbmMaster.AsString("S3"), "1.");
  QApplication::processEvents();
  Shot(dialog, "penalty-setup");

  // BitBtn1 writes the default into every penalty: S25 gets it, and the third editor showing it
  // proves the editors refresh. A default that is not a number stores "0".
  struct {
    const char *Default, *Stored;
  } cases[] = {{"0.75", "0.75"}, {"many", "0"}};
  for (const auto &c : cases) {
    dialog.edtDPoint()->setText(c.Default);
    Click(dialog, "BitBtn1");
    EXPECT_EQ(f.S.kbmMaster.AsString("S25"), c.Stored) << c.Default;
    EXPECT_EQ(third->text().toStdString(), c.Stored) << "the editors show it";
  }
}

TEST(EditMasterDialog, KeysAreFilteredAndOkPostsWhileCancelDiscards) {
  TSessionFixture f(12);
  f.SetMaster("ABCDEF?-ABCD");
  const std::string allowed = std::string("ABCDEF") + "FGHJKL";
  // Types into the two grids of the dialog once it is shown, then presses `button`.
  auto script = [&](const char *button) {
    // The dialog runs modally inside EditMasterData, so the script must run from the event loop
    // once it is open; `button` is copied because `script` returns before the timer fires.
    QTimer::singleShot(0, [&, button] {
      auto *dialog = qobject_cast<TfrmEditMasterData *>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      QTableView *answers = dialog->dbgMaster(), *points = dialog->dbgPoints();
      EXPECT_EQ(dialog->windowTitle(), "Edit Master Data");
      EXPECT_EQ(answers->model()->columnCount(), 12);
      EXPECT_EQ(points->model()->headerData(11, Qt::Horizontal).toString(), "P12");
      // Columns 6 and 7 hold questions 7 and 8, set to ? and -, which get the red background; a
      // letter answer has none.
      EXPECT_EQ(answers->model()->index(0, 6).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 68, 68));
      EXPECT_EQ(answers->model()->index(0, 7).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 68, 68));
      EXPECT_FALSE(answers->model()->index(0, 0).data(Qt::BackgroundRole).isValid());
      struct {
        int Column;
        const char *Keys;
      } typed[] = {{0, "k"}, {1, "z"}, {2, "?"}, {6, "-"}, {7, "f"}};
      for (const auto &t : typed) TypeInCell(answers, t.Column, t.Keys);
      // "x" is dropped, leaving "2.5" in P5 once OK stores the open editor.
      TypeInCell(points, 4, "2.5x", false); // OK stores a cell still being edited
      Shot(*dialog, "edit-master");
      Click(*dialog, button);
    });
  };
  // Cancel returns false and leaves Q1 "A", Q8 "-" and P5 "1" in Browse state.
  script("btnCancel");
  EXPECT_FALSE(EditMasterData(f.S.kbmMaster, allowed, 12, nullptr));
  EXPECT_EQ(f.S.kbmMaster.State(), TTableState::Browse);
  EXPECT_EQ(f.S.kbmMaster.AsString("Q1") + f.S.kbmMaster.AsString("Q8") + f.S.kbmMaster.AsString("P5"), "A-1")
      << "Cancel keeps the record as it was";
  script("btnOk");
  EXPECT_TRUE(EditMasterData(f.S.kbmMaster, allowed, 12, nullptr));
  std::string answers;
  for (int q = 1; q <= 12; ++q) answers += f.S.kbmMaster.AsString("Q" + std::to_string(q));
  EXPECT_EQ(answers, "KB?DEF-FABCD") << "k stores K, z nothing, - and ? themselves";
  EXPECT_EQ(f.S.kbmMaster.AsString("P5"), "2.5");
  EXPECT_EQ(f.S.kbmMaster.State(), TTableState::Browse);
}

TEST(EditMasterDialog, OpensAtAGivenQuestion) {
  TSessionFixture f(60);
  f.SetMaster(std::string(60, 'A'));
  int current = -1, pointsCurrent = -1;
  bool visible = false;
  QTimer::singleShot(0, [&] {
    auto *dialog = qobject_cast<TfrmEditMasterData *>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    QApplication::processEvents(); // the grids' delayed layout
    current = dialog->dbgMaster()->currentIndex().column();
    pointsCurrent = dialog->dbgPoints()->currentIndex().column();
    const QRect cell = dialog->dbgMaster()->visualRect(dialog->dbgMaster()->currentIndex());
    visible = dialog->dbgMaster()->viewport()->rect().contains(cell);
    Click(*dialog, "btnCancel");
  });
  // Question 47 is column 46 counted from zero, current in both grids and inside the visible
  // viewport.
  EXPECT_FALSE(EditMasterData(f.S.kbmMaster, "ABCDEFABCDEF", 60, nullptr, 47));
  EXPECT_EQ(current, 46);
  EXPECT_EQ(pointsCurrent, 46);
  EXPECT_TRUE(visible) << "question 47 is scrolled into view";
}
