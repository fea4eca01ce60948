// The profile and test set dialogs from the keyboard: the highlighted row is
// the one every button acts on, Tab and Alt+N reach the name, Enter chooses,
// and a row that another program deleted is reported instead of loaded.
#include "TDbConnection.h"
#include "TDbLiveQuery.h"
#include "TDbQuery.h"
#include "TScriptedPrompts.h"
#include "TestSession.h"
#include "fmProfile.h"
#include "fmTestSets.h"
#include "uDatabaseStart.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {
using Strings = std::vector<std::string>;

// A database file with profiles and test sets, and a second connection for
// the other program working on the same file.
struct TStoreFixture {
  // Members are destroyed in reverse order, so both connections close before the temporary folder
  // holding their file is removed.
  QTemporaryDir Dir;
  TScriptedPrompts Prompts;
  TDbConnection Db, Other;
  TStoreFixture() {
    const std::string path = Dir.filePath("DataDB.add").toStdString();
    // Db is opened through the program's own start-up routine; any failure throws from the
    // constructor, so a test never goes on with an unopened connection.
    if (!OpenAndUpgradeDatabase(Db, path, TDbLogin{}, Prompts)) throw std::runtime_error("no database");
    // Other is opened on the same file only after Db has prepared it. The tests use it to change
    // rows behind the dialogs' backs.
    Other.SetPath(path);
    if (!Other.Open(TDbLogin{})) throw std::runtime_error("no second connection");
  }
  // Runs a statement that returns no rows. It is static so a test can pick which of the two
  // connections acts.
  static void Exec(TDbConnection &conn, const std::string &sql) {
    TDbQuery q(conn);
    q.SetSql(sql);
    q.ExecSql();
  }
  void AddProfile(int no, const std::string &name) {
    // Every profile gets the same PFRelQuest of 4; only number and name vary.
    Exec(Db, "insert into Profiles (PFNo, PFName, PFRelQuest) values (" + std::to_string(no) + ", '" + name + "', 4)");
  }
  // One record of student 5 answering all A.
  void AddSet(int dsid, const std::string &name, int questions) {
    // Detail ids are dsid*100+q, so set 2 with 3 questions gets rows 201, 202 and 203; they stay
    // distinct while a set has fewer than 100 questions.
    const std::string id = std::to_string(dsid);
    Exec(Db, "insert into DataSets (DSID, DSType, DSName, DSNumQuest) values (" + id + ", 'TEST', '" + name + "', " +
                 std::to_string(questions) + ")");
    for (int q = 1; q <= questions; ++q)
      Exec(Db, "insert into DataDetail (DDID, DSID, DDQuestion, DDValue, DDRecNo, DDStdID, DDPoints) values (" +
                   std::to_string(dsid * 100 + q) + ", " + id + ", " + std::to_string(q) + ", 'A', 1, 5, '1')");
  }
  // Returns the first column of each row as text, in the order the query gives.
  Strings Column(const std::string &sql) {
    TDbQuery q(Db);
    q.SetSql(sql);
    q.Open();
    Strings out;
    for (q.First(); !q.Eof(); q.Next()) out.push_back(q.AsString(q.Field(0).Name));
    return out;
  }
};

void ShowActive(QDialog &d) {
  d.show();
  d.activateWindow();
  // Key presses only reach an active window. The assertion stops this helper, and marks the test
  // failed, if activation never comes.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
}

void ClickRow(QTableWidget *grid, int row) {
  // A real mouse click on the centre of the row's column 1 cell, so the grid takes focus and makes
  // that row current the way a user would.
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row, 1)).center());
}

// Both dialogs are taken to hold a single grid; the first one found is used.
QTableWidget *Grid(QDialog &d) { return d.findChild<QTableWidget *>(); }

// A key as the teacher presses it. A button's Alt shortcut clicks it a moment
// later, once it has been shown pressed: that click is waited for.
void Key(QWidget *target, Qt::Key key, Qt::KeyboardModifiers mods = {}) {
  // If no button is pressed, the wait below ends at once. Otherwise it polls until the delayed
  // click has released the button. A timeout is not checked here; the test's own expectations then
  // fail.
  QTest::keyClick(target, key, mods);
  const auto buttons = target->window()->findChildren<QPushButton *>();
  QTest::qWaitFor([&] { return std::none_of(buttons.begin(), buttons.end(), [](auto *b) { return b->isDown(); }); });
}

// Tab from the list reaches the name box, Alt+N from anywhere else too.
void ExpectNameReachable(QDialog &d) {
  // Both dialogs name their name box edtPFName.
  auto *name = d.findChild<QLineEdit *>("edtPFName");
  Grid(d)->setFocus();
  // A plain keyClick suffices here, because Tab presses no button.
  QTest::keyClick(Grid(d), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), name) << "Tab from the list";
  // Focus is moved to Cancel first, so Alt+N has to move it back to the name box rather than
  // finding it already there.
  d.findChild<QPushButton *>("btnCancel")->setFocus();
  Key(QApplication::focusWidget(), Qt::Key_N, Qt::AltModifier);
  EXPECT_EQ(QApplication::focusWidget(), name) << "Alt+N";
}

// A student record already in the wizard: 1:7:DDDD.
struct TRecords {
  TScriptedPrompts Prompts;
  TSilentSound Sound;
  TestSession S{Prompts, Sound};
  TRecords() {
    // Four question columns, matching the question count the test set dialogs are given.
    S.BuildSessionTables(4);
    S.kbmData.Append();
    S.kbmData.SetInteger("RecNo", 1);
    S.kbmData.SetInteger("IDNo", 7);
    for (int q = 1; q <= 4; ++q) S.kbmData.SetString("Q" + std::to_string(q), "D");
    S.kbmData.Post();
  }
  std::string Text() {
    std::string out;
    for (int r = 0; r < S.kbmData.RecordCount(); ++r) {
      // A "|" goes only before the second and later records. One record reads "7:DDDD", and an
      // empty answer adds nothing, so a 3-question record reads "5:AAA".
      out += (r ? "|" : "") + S.kbmData.StringAt(r, "IDNo") + ":";
      for (int q = 1; q <= 4; ++q) out += S.kbmData.StringAt(r, "Q" + std::to_string(q));
    }
    return out;
  }
};

// Prompts that run an action when a given question is asked, as another
// program might while a question is open.
struct TActingPrompts : TScriptedPrompts {
  std::string When;
  std::function<void()> Act;
  TMsgResult Message(const std::string &text, TMsgKind kind, TMsgButtons buttons) override {
    // rfind(When, 0) == 0 tests that the text starts with When. std::exchange clears Act before
    // calling it, so the action runs at most once, and the scripted answer is still returned
    // afterwards.
    if (Act && text.rfind(When, 0) == 0) std::exchange(Act, nullptr)();
    return TScriptedPrompts::Message(text, kind, buttons);
  }
};
} // namespace

TEST(ProfileListKeys, TheHighlightedProfileIsChosenByEnterOrAltS) {
  // The same scenario runs twice, each with a fresh database and dialog: once with Return, once
  // with Alt+S.
  for (auto [key, mods] : {std::pair{Qt::Key_Return, Qt::KeyboardModifiers{}}, {Qt::Key_S, Qt::AltModifier}}) {
    TStoreFixture f;
    f.AddProfile(1, "Alpha");
    f.AddProfile(2, "Beta");
    f.AddProfile(3, "Gamma");
    TDbLiveQuery list(f.Db);
    OpenProfileList(list);
    TProfilesDialog logic(f.Db, list, f.Prompts, true);
    TfrmProfiles d(logic);
    ShowActive(d);
    ClickRow(Grid(d), 0);
    // Row 0 is clicked and Down then moves the highlight to Beta, so the choice comes from the
    // keyboard highlight, not the click.
    QTest::keyClick(Grid(d), Qt::Key_Down);
    Key(Grid(d), key, mods);
    EXPECT_EQ(d.result(), QDialog::Accepted) << "key " << key;
    // The chosen profile is read from where the dialog leaves the list's current record.
    EXPECT_EQ(list.AsString("PFName"), "Beta") << "key " << key;
  }
}

TEST(ProfileListKeys, DeleteRemovesTheHighlightedProfileAndNamesIt) {
  TStoreFixture f;
  f.AddProfile(1, "Alpha");
  f.AddProfile(2, "Beta");
  f.AddProfile(3, "Gamma");
  TDbLiveQuery list(f.Db);
  OpenProfileList(list);
  TProfilesDialog logic(f.Db, list, f.Prompts, true);
  TfrmProfiles d(logic);
  ShowActive(d);
  ClickRow(Grid(d), 0);
  QTest::keyClick(Grid(d), Qt::Key_Down);
  QTest::keyClick(Grid(d), Qt::Key_Down);
  // One Yes is queued for the delete confirmation.
  f.Prompts.Answer(TMsgResult::Yes);
  d.findChild<QPushButton *>("btnDelete")->click();
  // The profile's name follows the question after a blank line, written with \r\n line ends.
  EXPECT_EQ(f.Prompts.Messages(),
            Strings{"Are you sure you want to delete the selected profile?\r\n\r\nProfile: Gamma"});
  EXPECT_EQ(f.Column("select PFName from Profiles order by PFName"), (Strings{"Alpha", "Beta"}));
}

TEST(ProfileListKeys, SaveAsWantsANameReachedByTabOrAltN) {
  TStoreFixture f;
  f.AddProfile(1, "Alpha");
  TDbLiveQuery list(f.Db);
  OpenProfileList(list);
  TProfilesDialog logic(f.Db, list, f.Prompts, false);
  TfrmProfiles d(logic);
  ShowActive(d);
  auto *save = d.findChild<QPushButton *>("btnSave");
  auto *name = d.findChild<QLineEdit *>("edtPFName");
  EXPECT_FALSE(save->isEnabled()) << "no name typed yet";
  ExpectNameReachable(d);
  // Blanks alone leave Save disabled. "Delta" is then typed after them, so the box holds "  Delta"
  // while NameText comes out as "Delta" without the blanks.
  QTest::keyClicks(name, "  ");
  EXPECT_FALSE(save->isEnabled()) << "blanks are no name";
  QTest::keyClicks(name, "Delta");
  EXPECT_TRUE(save->isEnabled());
  QTest::keyClick(name, Qt::Key_Return);
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(logic.NameText, "Delta");
}

TEST(TestSetListKeys, AppendLoadsTheHighlightedSetAfterItsQuestionCountWarning) {
  TStoreFixture f;
  f.AddSet(1, "Three", 3);
  f.AddSet(2, "Four", 4);
  TRecords r;
  TTestSetsDialog logic({f.Db, 4, r.S.kbmData, "", "", 0, TDbDate{2024, 3, 7}}, f.Prompts);
  TfrmTstSets d(logic);
  ShowActive(d);
  ExpectNameReachable(d);
  ClickRow(Grid(d), 1);
  // The highlight ends on the 3-question set, as the result "5:AAA" shows.
  QTest::keyClick(Grid(d), Qt::Key_Up);
  // Two Yes answers are queued, and exactly two messages are expected.
  f.Prompts.Answer(TMsgResult::Yes).Answer(TMsgResult::Yes);
  Key(Grid(d), Qt::Key_A, Qt::AltModifier);
  ASSERT_EQ(f.Prompts.Messages().size(), 2u);
  // Appending 3 questions to data of 4 raises the question-count warning first.
  EXPECT_EQ(f.Prompts.Messages()[0].rfind("The current data has a different number of questions", 0), 0u);
  // The loaded record for student 5 comes before the one already there, with its fourth answer
  // empty.
  EXPECT_EQ(r.Text(), "5:AAA|7:DDDD");
}

TEST(TestSetListKeys, DeleteRemovesTheHighlightedSetAndNamesIt) {
  TStoreFixture f;
  f.AddSet(1, "Three", 3);
  f.AddSet(2, "Four", 4);
  TRecords r;
  TTestSetsDialog logic({f.Db, 4, r.S.kbmData, "", "", 0, TDbDate{2024, 3, 7}}, f.Prompts);
  TfrmTstSets d(logic);
  ShowActive(d);
  ClickRow(Grid(d), 0);
  QTest::keyClick(Grid(d), Qt::Key_Down);
  f.Prompts.Answer(TMsgResult::Yes);
  // After one Down the highlight is on the second row, "Four", which the confirmation names.
  d.findChild<QPushButton *>("btnDelete")->click();
  EXPECT_EQ(f.Prompts.Messages(),
            Strings{"Are you sure you want to delete the selected Test Set data?\r\n\r\nTest Set: Four"});
  EXPECT_EQ(f.Column("select DSName from DataSets"), Strings{"Three"});
}

// Replace or Append of a set that another program deleted, before the button
// or while its question was open, says so and leaves the records alone.
TEST(TestSetListKeys, ASetDeletedElsewhereIsReportedAndTheRecordsStay) {
  struct TCase {
    const char *Button;
    const char *DeletedWhenAsked; // "" = before the button is pressed
  };
  // Each button is tried both ways: with the set deleted before the press, and deleted while its
  // confirmation is being asked.
  for (const TCase &c : {TCase{"btnReplace", ""}, TCase{"btnReplace", "Are you sure that you want to replace"},
                         TCase{"btnAppend", ""}, TCase{"btnAppend", "Are you sure that you want to append"}}) {
    // Labels any failure with the case that produced it.
    SCOPED_TRACE(std::string(c.Button) + " / " + c.DeletedWhenAsked);
    TStoreFixture f;
    f.AddSet(1, "Gone", 4);
    TRecords r;
    // Acting prompts are used instead of the fixture's own, so the deletion can happen inside the
    // question.
    TActingPrompts prompts;
    TTestSetsDialog logic({f.Db, 4, r.S.kbmData, "", "", 0, TDbDate{2024, 3, 7}}, prompts);
    TfrmTstSets d(logic);
    ShowActive(d);
    auto deleteSet = [&f] {
      // Details are removed before their set, both through the other connection.
      TStoreFixture::Exec(f.Other, "delete from DataDetail where DSID = 1");
      TStoreFixture::Exec(f.Other, "delete from DataSets where DSID = 1");
    };
    if (*c.DeletedWhenAsked) {
      // The deletion runs when the matching question is asked, before the queued Yes is returned
      // to the dialog.
      prompts.When = c.DeletedWhenAsked;
      prompts.Act = deleteSet;
      prompts.Answer(TMsgResult::Yes);
    } else {
      deleteSet();
    }
    d.findChild<QPushButton *>(c.Button)->click();
    const Strings shown = prompts.Messages();
    ASSERT_FALSE(shown.empty());
    EXPECT_NE(shown.back().find("The test set \"Gone\" is no longer in the database"), std::string::npos)
        << shown.back();
    EXPECT_EQ(r.Text(), "7:DDDD");
    EXPECT_TRUE(d.isVisible()) << "the dialog stays open to choose another set";
    // The grid is empty because the dialog reread the list after reporting the missing set.
    EXPECT_EQ(Grid(d)->rowCount(), 0) << "the list is read again";
    // Pressed again, with no set left to load.
    d.findChild<QPushButton *>(c.Button)->click();
    // With no rows left, a second press reports that nothing is selected, and the records stay as
    // they were.
    EXPECT_EQ(prompts.Messages().back().rfind("No saved test set is selected", 0), 0u) << prompts.Messages().back();
    EXPECT_EQ(r.Text(), "7:DDDD");
  }
}

TEST(TestSetListKeys, SavingOverASetDeletedElsewhereSaysSoThenSavesAnew) {
  TStoreFixture f;
  f.AddSet(1, "Gone", 4);
  TRecords r;
  TTestSetsDialog logic({f.Db, 4, r.S.kbmData, "", "", 0, TDbDate{2024, 3, 7}}, f.Prompts);
  TfrmTstSets d(logic);
  ShowActive(d);
  // The set is removed elsewhere after the dialog has listed it, so the typed name still matches a
  // listed row.
  TStoreFixture::Exec(f.Other, "delete from DataDetail where DSID = 1");
  TStoreFixture::Exec(f.Other, "delete from DataSets where DSID = 1");
  auto *name = d.findChild<QLineEdit *>("edtPFName");
  QTest::keyClicks(name, "Gone");
  d.findChild<QPushButton *>("btnSave")->click();
  ASSERT_EQ(f.Prompts.Messages().size(), 1u);
  EXPECT_EQ(f.Prompts.Messages()[0].rfind("The test set \"Gone\" is no longer in the database", 0), 0u);
  // The first save only reported the missing set; the second finds nothing to replace and asks
  // nothing.
  d.findChild<QPushButton *>("btnSave")->click();
  EXPECT_EQ(f.Prompts.Messages().size(), 1u) << "nothing left to replace: no question";
  // count(*) covers all of DataDetail, so "Gone:4" means one set exists with exactly its 4 new
  // detail rows.
  EXPECT_EQ(f.Column("select DSName || ':' || (select count(*) from DataDetail) from DataSets"), Strings{"Gone:4"});
}

TEST(ProfileListKeys, AProfileDeletedElsewhereIsReportedNotChosen) {
  TStoreFixture f;
  f.AddProfile(1, "Alpha");
  f.AddProfile(2, "Beta");
  TDbLiveQuery list(f.Db);
  OpenProfileList(list);
  TProfilesDialog logic(f.Db, list, f.Prompts, true);
  TfrmProfiles d(logic);
  ShowActive(d);
  ClickRow(Grid(d), 1);
  // Beta is highlighted, then deleted through the other connection before Return is pressed.
  TStoreFixture::Exec(f.Other, "delete from Profiles where PFNo = 2");
  QTest::keyClick(Grid(d), Qt::Key_Return);
  ASSERT_EQ(f.Prompts.Messages().size(), 1u);
  EXPECT_NE(f.Prompts.Messages()[0].find("The profile \"Beta\" is no longer in the database"), std::string::npos);
  EXPECT_TRUE(d.isVisible());
  // One row is left because the list was read again, and its current record falls on Alpha.
  EXPECT_EQ(Grid(d)->rowCount(), 1);
  EXPECT_EQ(list.AsString("PFName"), "Alpha");
}
