// Profiles through the wizard and the profile dialog: Save Profile As on the
// Output page, Load Profile on the Configuration page, replacing and deleting.
#include "TDbConnection.h"
#include "TDbQuery.h"
#include "WizardFixture.h"
#include "fmProfile.h"
#include "uDatabaseStart.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QTableWidget>
#include <fstream>
#include <gtest/gtest.h>

namespace {
using Strings = std::vector<std::string>;

// A database file that outlives the wizards of one test, and the dialog as
// the wizard shows it, with a scripted action in place of the user.
struct TProfilesHarness {
  // A unique folder made by mkdtemp that holds the database and any test files; it is removed with
  // everything in it when the harness goes.
  std::filesystem::path Dir;
  // Run on the dialog right after it is shown; when empty, the dialog is only shown and grabbed.
  std::function<void(TfrmProfiles &)> Action;
  std::vector<QPixmap> Shots;
  TProfilesHarness() {
    // mkdtemp replaces the Xs in place, so it needs the string's writable buffer.
    std::string pattern = (std::filesystem::temp_directory_path() / "tallymere-profiles-XXXXXX").string();
    Dir = mkdtemp(pattern.data());
  }
  ~TProfilesHarness() { std::filesystem::remove_all(Dir); }
  // The path is the same for every wizard of a test, so profiles saved by one fixture are read by
  // the next.
  std::string DbPath() const { return (Dir / "DataDB.add").string(); }

  TWizardServices Services(IPrompts &prompts) {
    TWizardServices s;
    // Each call makes a new connection shared by the Database service and the opener; prompts is
    // held by reference and must outlive the fixture.
    auto db = std::make_shared<TDbConnection>();
    s.Database = db;
    s.OpenDatabase = [this, db, &prompts] { return OpenAndUpgradeDatabase(*db, DbPath(), TDbLogin{}, prompts); };
    // The dialog is shown without an event loop of its own and the scripted Action runs at once,
    // so the result is settled when Action returns; the grab comes after it, and the choice counts
    // only if the dialog was accepted and its logic ended with Ok.
    s.ProfilesDialog = [this](TProfilesDialog &logic) {
      TfrmProfiles dialog(logic);
      dialog.show();
      if (Action) Action(dialog);
      Shots.push_back(dialog.grab());
      return dialog.result() == QDialog::Accepted && logic.Result == TDialogResult::Ok;
    };
    return s;
  }
  // Reads through a connection of its own and returns the first column of the first row as text,
  // or an empty string when the query returns no row.
  std::string Scalar(const std::string &sql) {
    TDbConnection c;
    c.SetPath(DbPath());
    c.Open(TDbLogin{});
    TDbQuery q(c);
    q.SetSql(sql);
    q.Open();
    return q.IsEmpty() ? "" : q.AsString(q.Field(0).Name);
  }
};

template <class T> T *Find(TfrmProfiles &d, const char *name) {
  T *w = d.findChild<T *>(name);
  // A missing control fails the test with its name instead of leading to a null dereference.
  if (!w) throw std::logic_error(std::string("no control ") + name);
  return w;
}

void Press(TfrmProfiles &d, const char *button) { Find<QPushButton>(d, button)->click(); }

void ClickRow(TfrmProfiles &d, int row) {
  auto *grid = Find<QTableWidget>(d, "dbgProfiles");
  // The signal is emitted directly for column 1, as a click on that row would emit it.
  emit grid->cellClicked(row, 1);
}

// The wizard left on the Output page with a 4-question setup: labels, points,
// a penalty, a second group and an answer key.
void SetUpTest(TWizardFixture &f, const std::string &qty = "4") {
  f.Show();
  f.Type("edtTestName", "Fractions");
  f.Type("edtTestID", "F-7");
  f.Type("edtQty", QString::fromStdString(qty));
  // K replaces the first even label, which is later stored as KBCDEF.
  f.Type("edtEvenA", "K");
  f.W->Click("btnNext0");
  TestSession &s = f.L().Session;
  // On Point Values: question 2 gets 2.5 points, question 3 a penalty of 0.5, and group 2 is added
  // as Hard ones.
  f.W->Run([&] {
    s.kbmMaster.First();
    s.kbmMaster.Edit();
    s.kbmMaster.SetString("P2", "2.5");
    s.kbmMaster.SetString("S3", "0.5");
    s.kbmMaster.Post();
    s.kbmGroups.Append();
    s.kbmGroups.SetInteger("GGroupNo", 2);
    s.kbmGroups.SetString("GGroupDesc", "Hard ones");
    s.kbmGroups.Post();
  });
  f.W->Click("btnNext1");
  // On Scan Master the key A B C D is written straight into the master record, and MasterArrived
  // tells the session, as a scan would.
  f.W->Run([&] {
    s.kbmMaster.First();
    s.kbmMaster.Edit();
    for (int q = 1; q <= 4; ++q) s.kbmMaster.SetString("Q" + std::to_string(q), std::string(1, "ABCD"[q - 1]));
    s.kbmMaster.Post();
    s.Events.MasterArrived();
  });
  f.W->Click("btnNext2");
  f.W->Click("btnNext3");
  ASSERT_EQ(f.L().Page, wpOutput);
}

// From the Output page back to Configuration, where Load Profile is.
void BackToConfiguration(TWizardFixture &f) {
  // One Yes for the question that Back from Scan Tests asks; the Clear afterwards drops these
  // records so later checks see only new messages.
  f.Prompts.Answer(TMsgResult::Yes); // going back from Scan Tests
  for (const char *back : {"btnBack4", "btnBack3", "btnBack2", "btnBack1"}) f.W->Click(back);
  ASSERT_EQ(f.L().Page, wpConfiguration);
  f.Prompts.Clear();
}

std::string MasterText(TestSession &s, const std::string &letter) {
  std::string out;
  // One comma-terminated value per relevant question; for example, P with four questions gives
  // 1,2.5,1,1,.
  for (int q = 1; q <= s.RelevantQuestions; ++q) out += s.kbmMaster.AsString(letter + std::to_string(q)) + ",";
  return out;
}

void SaveShot(const QPixmap &shot, const char *name) {
  QByteArray dir = qgetenv("TALLYMERE_SHOTS");
  // A shot is saved only when the environment variable names a folder, as name.png in that folder.
  if (!dir.isEmpty()) shot.save(QString::fromUtf8(dir) + "/" + name + ".png");
}
} // namespace

TEST(WizardProfiles, SavedSetupLoadsIntoANewWizardWithItsKey) {
  TProfilesHarness h;
  TScriptedPrompts dbPrompts;
  {
    TWizardFixture f("", h.Services(dbPrompts));
    SetUpTest(f);
    h.Action = [](TfrmProfiles &d) {
      EXPECT_FALSE(Find<QPushButton>(d, "btnOK")->isVisible()); // save mode
      EXPECT_TRUE(Find<QLineEdit>(d, "edtPFName")->isVisible());
      EXPECT_FALSE(Find<QPushButton>(d, "btnSave")->isEnabled()); // an empty list, no name yet
      // The padded name is stored trimmed, as the query below shows.
      Find<QLineEdit>(d, "edtPFName")->setText("  Period 1  ");
      EXPECT_TRUE(Find<QPushButton>(d, "btnSave")->isEnabled());
      Press(d, "btnSave");
    };
    f.W->Click("BitBtn3");
    EXPECT_EQ(f.Prompts.Messages(), Strings{});
  }
  SaveShot(h.Shots.back(), "profiles-save");
  // Profile 1 keeps the test ID, the four questions and the even labels with K typed over the
  // first.
  EXPECT_EQ(h.Scalar("select PFNo || '|' || PFName || '|' || PFTestID || '|' || PFRelQuest || '|' || EvenLbls "
                     "from Profiles"),
            "1|Period 1|F-7|4|KBCDEF");

  TWizardFixture f("", h.Services(dbPrompts));
  f.Show();
  h.Action = [](TfrmProfiles &d) {
    EXPECT_TRUE(Find<QPushButton>(d, "btnOK")->isVisible()); // select mode
    EXPECT_FALSE(Find<QLineEdit>(d, "edtPFName")->isVisible());
    EXPECT_EQ(Find<QTableWidget>(d, "dbgProfiles")->rowCount(), 1);
    ClickRow(d, 0);
    Press(d, "btnOK");
  };
  f.W->Click("btnProfile");
  SaveShot(h.Shots.back(), "profiles-select");
  EXPECT_TRUE(f.L().Session.ProfileLoaded);
  EXPECT_EQ(qobject_cast<QLineEdit *>(f.W->Control("edtTestName"))->text(), "Fractions");
  EXPECT_EQ(qobject_cast<QLineEdit *>(f.W->Control("edtQty"))->text(), "4");
  EXPECT_EQ(qobject_cast<QLineEdit *>(f.W->Control("edtEvenA"))->text(), "K");
  f.W->Click("btnNext0");
  TestSession &s = f.L().Session;
  EXPECT_EQ(MasterText(s, "P"), "1,2.5,1,1,");
  EXPECT_EQ(MasterText(s, "S"), "0,0,0.5,0,");
  EXPECT_EQ(s.kbmGroups.RecordCount(), 2);
  EXPECT_EQ(s.kbmGroups.StringAt(1, "GGroupDesc"), "Hard ones");
  // Before Point Values is left the key is not there yet, so Scan Master's Next is shut.
  EXPECT_FALSE(f.W->Control("btnNext2")->isEnabled());
  f.W->Click("btnNext1");
  // Leaving Point Values brings the key: the master grid shows and Next is open without a scan.
  EXPECT_EQ(MasterText(s, "Q"), "A,B,C,D,");
  EXPECT_TRUE(f.W->Control("btnNext2")->isEnabled());
  EXPECT_TRUE(f.W->Control("dbgMaster")->isVisibleTo(f.W.get()));
  EXPECT_EQ(f.L().MasterHeading, "Check for correct values then click on \"Next\"");
}

// Another program deletes the loaded profile before the Configuration page is
// left: the groups, points and key are the defaults, and the teacher is told.
TEST(WizardProfiles, AProfileDeletedElsewhereAfterLoadingGivesTheDefaults) {
  TProfilesHarness h;
  TScriptedPrompts dbPrompts;
  {
    TWizardFixture f("", h.Services(dbPrompts));
    SetUpTest(f);
    h.Action = [](TfrmProfiles &d) {
      Find<QLineEdit>(d, "edtPFName")->setText("Period 1");
      Press(d, "btnSave");
    };
    f.W->Click("BitBtn3");
  }
  TWizardFixture f("", h.Services(dbPrompts));
  f.Show();
  h.Action = [](TfrmProfiles &d) { Press(d, "btnOK"); };
  f.W->Click("btnProfile");
  ASSERT_TRUE(f.L().Session.ProfileLoaded);
  {
    // A separate connection removes profile 1 from all five tables, for example with delete from
    // Master where PMProfile = 1.
    TDbConnection other;
    other.SetPath(h.DbPath());
    ASSERT_TRUE(other.Open(TDbLogin{}));
    TDbQuery q(other);
    for (const char *table : {"GroupQ where PGQProfile", "Groups where PGProfile", "Master where PMProfile",
                              "Points where PVProfile", "Profiles where PFNo"}) {
      q.SetSql(std::string("delete from ") + table + " = 1");
      q.ExecSql();
    }
  }
  // Leaving Configuration is when the deleted profile is found missing and the defaults are used.
  f.W->Click("btnNext0");
  ASSERT_EQ(f.Prompts.Messages().size(), 1u);
  EXPECT_EQ(f.Prompts.Messages()[0].rfind("The profile \"Period 1\" is no longer in the database", 0), 0u);
  TestSession &s = f.L().Session;
  // The defaults are one group named Overall Group and 1 point per question.
  EXPECT_EQ(s.kbmGroups.RecordCount(), 1);
  EXPECT_EQ(s.kbmGroups.StringAt(0, "GGroupDesc"), "Overall Group");
  EXPECT_EQ(MasterText(s, "P"), "1,1,1,1,");
  f.W->Click("btnNext1");
  EXPECT_EQ(MasterText(s, "Q"), ",,,,");
  EXPECT_FALSE(f.W->Control("btnNext2")->isEnabled()) << "the key is still to be scanned";
  // Leaving Point Values, where a loaded key would arrive, adds no second message.
  EXPECT_EQ(f.Prompts.Messages().size(), 1u) << "told once";
}

TEST(WizardProfiles, AnotherQuestionCountKeepsThePageChoicesOnly) {
  TProfilesHarness h;
  TScriptedPrompts dbPrompts;
  {
    TWizardFixture f("", h.Services(dbPrompts));
    SetUpTest(f, "40");
    h.Action = [](TfrmProfiles &d) {
      Find<QLineEdit>(d, "edtPFName")->setText("Forty");
      Press(d, "btnSave");
    };
    f.W->Click("BitBtn3");
  }
  TWizardFixture f("", h.Services(dbPrompts));
  f.Show();
  h.Action = [](TfrmProfiles &d) { Press(d, "btnOK"); };
  f.W->Click("btnProfile");
  EXPECT_EQ(qobject_cast<QLineEdit *>(f.W->Control("edtQty"))->text(), "40");
  f.Type("edtQty", "50");
  f.W->Click("btnNext0");
  TestSession &s = f.L().Session;
  // Page choices such as the labels survive; the groups fall back to one, the question groups have
  // one row for each of the 50 questions, the points are 1 and the key is empty.
  EXPECT_EQ(qobject_cast<QLineEdit *>(f.W->Control("edtEvenA"))->text(), "K");
  EXPECT_EQ(s.EvenLbls, "KBCDEF");
  EXPECT_EQ(s.kbmGroups.RecordCount(), 1);
  EXPECT_EQ(s.kbmQGroups.RecordCount(), 50);
  EXPECT_EQ(s.kbmMaster.AsString("P2"), "1");
  f.W->Click("btnNext1");
  EXPECT_EQ(s.kbmMaster.AsString("Q1"), "");
  EXPECT_FALSE(f.W->Control("btnNext2")->isEnabled());
}

TEST(WizardProfiles, ReplacingInPlaceAndDeletingTheLastProfile) {
  TProfilesHarness h;
  TScriptedPrompts dbPrompts;
  TWizardFixture f("", h.Services(dbPrompts));
  SetUpTest(f);
  h.Action = [](TfrmProfiles &d) {
    Find<QLineEdit>(d, "edtPFName")->setText("Period 1");
    Press(d, "btnSave");
  };
  f.W->Click("BitBtn3");
  ASSERT_EQ(h.Scalar("select count(*) from Profiles"), "1");

  // Choosing the row copies its name; Save asks, No keeps the dialog open, Yes replaces.
  f.Type("edtTestID", "F-8");
  // Queued in order: No for the first Save, Yes for the second.
  f.Prompts.Answer(TMsgResult::No).Answer(TMsgResult::Yes);
  h.Action = [](TfrmProfiles &d) {
    ClickRow(d, 0);
    EXPECT_EQ(Find<QLineEdit>(d, "edtPFName")->text(), "Period 1");
    Press(d, "btnSave");
    EXPECT_TRUE(d.isVisible());
    Press(d, "btnSave");
    EXPECT_FALSE(d.isVisible());
  };
  f.W->Click("BitBtn3");
  EXPECT_EQ(f.Prompts.Messages(), Strings(2, "Do you want to replace this profile?"));
  // Still one profile, number 1, now with F-8, so it was replaced in place rather than added.
  EXPECT_EQ(h.Scalar("select group_concat(PFNo || PFTestID) from Profiles"), "1F-8");
  EXPECT_EQ(h.Scalar("select count(*) from Master where PMProfile = 1"), "4");

  // Delete: asked first; the last one gone disables Delete while Select stays as it was.
  BackToConfiguration(f);
  f.Prompts.Answer(TMsgResult::Yes);
  h.Action = [](TfrmProfiles &d) {
    Press(d, "btnDelete");
    // With the list empty, Delete is disabled while OK keeps its state.
    EXPECT_FALSE(Find<QPushButton>(d, "btnDelete")->isEnabled());
    EXPECT_TRUE(Find<QPushButton>(d, "btnOK")->isEnabled());
    EXPECT_EQ(Find<QTableWidget>(d, "dbgProfiles")->rowCount(), 0);
    Press(d, "btnCancel");
  };
  f.W->Click("btnProfile");
  EXPECT_EQ(f.Prompts.Messages(),
            Strings{"Are you sure you want to delete the selected profile?\r\n\r\nProfile: Period 1"});
  EXPECT_FALSE(f.L().Session.ProfileLoaded);
  // The delete removes the profile's Master rows as well as its Profiles row.
  EXPECT_EQ(h.Scalar("select (select count(*) from Profiles) + (select count(*) from Master)"), "0");
}

TEST(WizardProfiles, PffFilesMenuWritesTheSelectedProfileAndReadsItBack) {
  TProfilesHarness h;
  TScriptedPrompts dbPrompts;
  TWizardFixture f("", h.Services(dbPrompts));
  SetUpTest(f);
  h.Action = [](TfrmProfiles &d) {
    Find<QLineEdit>(d, "edtPFName")->setText("Period 1");
    Press(d, "btnSave");
  };
  f.W->Click("BitBtn3");
  BackToConfiguration(f);
  // The first answer has no extension, since the dialog adds .pff when writing; the second answer
  // names the written file to read it back.
  const std::string file = (h.Dir / "copy").string(); // the dialog adds ".pff"
  f.Prompts.Answer(std::optional<std::string>(file)).Answer(std::optional<std::string>(file + ".pff"));
  h.Action = [](TfrmProfiles &d) {
    // PopupMenu replaces showing the menu; the first action writes the selected profile to a file
    // and the second reads one in as a new row.
    d.PopupMenu = [](QMenu &menu, const QPoint &) { menu.actions().at(0)->trigger(); };
    Press(d, "btnFiles");
    d.PopupMenu = [](QMenu &menu, const QPoint &) { menu.actions().at(1)->trigger(); };
    Press(d, "btnFiles");
    EXPECT_EQ(Find<QTableWidget>(d, "dbgProfiles")->rowCount(), 2);
    Press(d, "btnCancel");
  };
  f.W->Click("btnProfile");
  ASSERT_EQ(f.Prompts.Records().size(), 2u);
  // The first prompt, for the save name, proposes the profile name with .pff.
  EXPECT_EQ(f.Prompts.Records()[0].Extra, "|Period 1.pff"); // the proposed name
  // The copy read back gets number 2 under the same name, with its four Points rows.
  EXPECT_EQ(h.Scalar("select group_concat(PFNo || PFName) from Profiles"), "1Period 1,2Period 1");
  EXPECT_EQ(h.Scalar("select count(*) from Points where PVProfile = 2"), "4");
}

TEST(WizardProfiles, LoadingReadsTheNamesFileAndStopsAtOneThatCannotBeRead) {
  TProfilesHarness h;
  TScriptedPrompts dbPrompts;
  const std::string names = (h.Dir / "names.txt").string();
  std::ofstream(names, std::ios::binary) << "0042\tAda Lovelace\r\n";
  {
    // Two profiles are inserted directly: A's names file exists, while B's points at a file that
    // does not.
    TDbConnection c;
    ASSERT_TRUE(OpenAndUpgradeDatabase(c, h.DbPath(), TDbLogin{}, dbPrompts));
    for (auto [no, name, file] : {std::tuple{1, "A names", names}, std::tuple{2, "B gone", names + ".gone"}}) {
      TDbQuery q(c);
      q.SetSql(
          "insert into Profiles (PFNo, PFName, PFFormNo, PFRelQuest, PFUseStdNames, PFNamesFile, "
          "PFUseLeadingZeros, OddLbls, EvenLbls) values (:no, :name, '33004', 4, 1, :file, 0, 'KBCDEF', 'ABCDEF')");
      q.ParamInteger("no", no);
      q.ParamText("name", name);
      q.ParamText("file", file);
      q.ExecSql();
    }
  }
  TWizardFixture f("", h.Services(dbPrompts));
  f.Show();
  auto pick = [&](int row) {
    h.Action = [row](TfrmProfiles &d) {
      emit Find<QTableWidget>(d, "dbgProfiles")->cellClicked(row, 1);
      Press(d, "btnOK");
    };
    f.W->Click("btnProfile");
  };
  pick(0);
  EXPECT_EQ(f.Prompts.Messages(), Strings{});
  EXPECT_EQ(f.L().Session.kbmNames.RecordCount(), 1);
  EXPECT_TRUE(qobject_cast<QCheckBox *>(f.W->Control("cbNamesC"))->isChecked());
  EXPECT_EQ(qobject_cast<QLineEdit *>(f.W->Control("edtNamesC"))->text().toStdString(), names);
  EXPECT_EQ(qobject_cast<QLineEdit *>(f.W->Control("edtOddA"))->text(), "K");
  EXPECT_FALSE(f.L().UseLeadingZeros);

  // A names file that cannot be read: the error, and the columns after it stay as they were.
  f.Type("edtOddA", "A");
  f.W->Run([&] { f.L().UseLeadingZeros = true; });
  pick(1);
  ASSERT_EQ(f.Prompts.Messages().size(), 1u);
  EXPECT_NE(f.Prompts.Messages()[0].find("names.txt.gone"), std::string::npos) << f.Prompts.Messages()[0];
  // Loading stops at the unreadable names file: the odd labels and leading zeros, read after it,
  // keep their changed values, yet the profile still counts as loaded.
  EXPECT_EQ(qobject_cast<QLineEdit *>(f.W->Control("edtOddA"))->text(), "A");
  EXPECT_TRUE(f.L().UseLeadingZeros);
  EXPECT_TRUE(f.L().Session.ProfileLoaded);
}
