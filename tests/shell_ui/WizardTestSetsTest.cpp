// Test sets through the wizard's "Test Sets" button and the test sets dialog:
// save with the progress bars, Replace, Append, the question-count warning,
// delete.
#include "TDbConnection.h"
#include "TDbQuery.h"
#include "WizardFixture.h"
#include "fmTestSets.h"
#include "uDatabaseStart.h"

#include <cmath>

#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {
using Strings = std::vector<std::string>;

// Runs the wizard's Test Sets button against a real database file in a fresh temporary folder and
// the real test sets form, with the test scripting each dialog through Action. It covers saving
// with progress bars, Replace and Append with their confirmations, the warning about a different
// question count, delete, a database that refuses the insert, and saved IDs too wide for the form.
// Services wires one shared connection for each fixture. ToScanTests fills the key and the records
// straight into the session. Records prints the table in a compact form to compare against.
struct TSetsHarness {
  std::filesystem::path Dir;
  std::function<void(TfrmTstSets &)> Action;
  TScriptedPrompts DbPrompts;
  TSetsHarness() {
    // mkdtemp replaces the trailing Xs in place and creates the folder, so each harness gets its
    // own database file.
    std::string pattern = (std::filesystem::temp_directory_path() / "tallymere-sets-XXXXXX").string();
    Dir = mkdtemp(pattern.data());
  }
  // Removes the folder and the database in it when the harness goes out of scope.
  ~TSetsHarness() { std::filesystem::remove_all(Dir); }
  TWizardServices Services() {
    TWizardServices s;
    // One connection is shared by Database and OpenDatabase. Each call makes a new one, but every
    // call points at the same file, so a set saved through one fixture is seen by the next.
    auto db = std::make_shared<TDbConnection>();
    s.Database = db;
    s.OpenDatabase = [this, db] {
      return OpenAndUpgradeDatabase(*db, (Dir / "DataDB.add").string(), TDbLogin{}, DbPrompts);
    };
    // Returns a fixed day rather than the clock's, so anything stamped with today's date stays the
    // same from run to run.
    s.TodayDate = [] { return TDbDate{2024, 3, 7}; };
    // The form is shown without a modal loop, so Action runs against the live dialog before this
    // returns. The result is true only when the form was accepted and the logic also ended with
    // Ok.
    s.TestSetsDialog = [this](TTestSetsDialog &logic) {
      TfrmTstSets dialog(logic);
      dialog.show();
      if (Action) Action(dialog);
      return dialog.result() == QDialog::Accepted && logic.Result == TDialogResult::Ok;
    };
    return s;
  }
};

// Throws with the control's name when it is missing, so the test fails by name and never
// dereferences a null pointer.
template <class T> T *Find(QWidget &d, const char *name) {
  T *w = d.findChild<T *>(name);
  if (!w) throw std::logic_error(std::string("no control ") + name);
  return w;
}

// click() emits the button's signal at once, so the handler's prompts and table changes are
// finished when Press returns.
void Press(QWidget &d, const char *button) { Find<QPushButton>(d, button)->click(); }

// The wizard on Scan Tests with n questions, a key of all A and the records given
// as ID and answers.
void ToScanTests(TWizardFixture &f, int n, const std::vector<std::pair<int, std::string>> &records) {
  f.Show();
  f.Type("edtTestName", "Fractions");
  f.Type("edtQty", QString::number(n));
  f.W->Click("btnNext0");
  f.W->Click("btnNext1");
  TestSession &s = f.L().Session;
  f.W->Run([&] {
    // Every question's key is set to A on the master record, and MasterArrived lets the wizard
    // react as if the key had been scanned, so Next on Scan Master is allowed.
    s.kbmMaster.First();
    s.kbmMaster.Edit();
    for (int q = 1; q <= n; ++q) s.kbmMaster.SetString("Q" + std::to_string(q), "A");
    s.kbmMaster.Post();
    s.Events.MasterArrived();
  });
  f.W->Click("btnNext2");
  f.W->Run([&] {
    for (const auto &[id, answers] : records) {
      s.kbmData.Append();
      // RecNo is taken from the session's counter, so the records are numbered 1, 2, ... in the
      // order given, just as scanned sheets would be.
      s.kbmData.SetInteger("RecNo", ++s.RecordCounter);
      s.kbmData.SetInteger("IDNo", id);
      for (size_t q = 0; q < answers.size(); ++q)
        s.kbmData.SetString("Q" + std::to_string(q + 1), answers.substr(q, 1));
      s.kbmData.Post();
    }
  });
}

// Each record is printed as RecNo:IDNo: followed by its answers for questions 1 to
// RelevantQuestions, and records are joined by a bar. An empty answer adds nothing, so a 3-answer
// set in a 4-question test prints as ABC.
std::string Records(TestSession &s) {
  std::string out;
  for (int r = 0; r < s.kbmData.RecordCount(); ++r) {
    out += (r ? "|" : "") + s.kbmData.StringAt(r, "RecNo") + ":" + s.kbmData.StringAt(r, "IDNo") + ":";
    for (int q = 1; q <= s.RelevantQuestions; ++q) out += s.kbmData.StringAt(r, "Q" + std::to_string(q));
  }
  return out;
}

// Pictures are saved only when TALLYMERE_SHOTS names a folder; otherwise this does nothing.
void SaveShot(const QPixmap &shot, const char *name) {
  QByteArray dir = qgetenv("TALLYMERE_SHOTS");
  if (!dir.isEmpty()) shot.save(QString::fromUtf8(dir) + "/" + name + ".png");
}

// The dialog's exact texts, with their CR LF line breaks. The warning's counts fit the second
// test, which has 4 current questions and 3 saved.
const std::string kWarning = "The current data has a different number of questions than the selected saved test "
                             "data.\r\nIf you continue, data loss may occur or questions may not have answers.\r\n\r\n"
                             "Current data has 4 questions \r\nSaved data has 3 questions\r\n\r\nContinue anyway?";
const std::string kReplace =
    "Are you sure that you want to replace all the current data \r\nwith the currently selected saved test set?";
const std::string kAppend =
    "Are you sure that you want to append the current data \r\nwith the currently selected saved test set?";
} // namespace

TEST(WizardTestSets, SavedRecordsComeBackByReplaceAndAppend) {
  TSetsHarness h;
  TWizardFixture f("", h.Services());
  ToScanTests(f, 3, {{1234, "AAB"}, {77, "A-A"}});
  TestSession &s = f.L().Session;
  QPixmap during;
  h.Action = [&](TfrmTstSets &d) {
    EXPECT_FALSE(Find<QPushButton>(d, "btnReplace")->isEnabled()); // nothing saved yet
    EXPECT_FALSE(Find<QPushButton>(d, "btnSave")->isEnabled());
    EXPECT_FALSE(Find<QProgressBar>(d, "pbRecords")->isVisible());
    // The logic's own Repaint is kept and called first. The wrapper then looks at the form once
    // while the second of the two records is being saved: the question bar must be showing and the
    // records bar must top out at 2.
    auto paint = d.Logic().Repaint;
    d.Logic().Repaint = [&, paint] {
      paint();
      if (d.Logic().Progress.Records == 2 && during.isNull()) {
        EXPECT_TRUE(Find<QProgressBar>(d, "pbQuest")->isVisible());
        EXPECT_EQ(Find<QProgressBar>(d, "pbRecords")->maximum(), 2);
        during = d.grab();
      }
    };
    // The name is typed with spaces around it. When the saved row is clicked later, the name shows
    // without them.
    Find<QLineEdit>(d, "edtPFName")->setText(" Period 1 ");
    Press(d, "btnSave");
    EXPECT_FALSE(Find<QProgressBar>(d, "pbRecords")->isVisible());
    EXPECT_FALSE(Find<QLabel>(d, "lblSaveQuest")->isVisible());
    EXPECT_EQ(Find<QTableWidget>(d, "dbgTestSets")->rowCount(), 1);
    EXPECT_TRUE(Find<QPushButton>(d, "btnReplace")->isEnabled());
    SaveShot(d.grab(), "testsets");
    Press(d, "btnCancel");
  };
  f.W->Click("btnTestSets");
  // This proves the Repaint hook fired during the save, so the progress bars were checked while
  // they were up.
  ASSERT_FALSE(during.isNull());
  SaveShot(during, "testsets-saving");
  EXPECT_EQ(f.Prompts.Messages(), Strings{});

  // Replace: asked once (same question count).
  f.W->Run([&] { s.kbmData.EmptyTable(); });
  f.Prompts.Answer(TMsgResult::Yes);
  h.Action = [](TfrmTstSets &d) {
    // Emitting cellClicked chooses the first saved set, as a click on its second column would, and
    // fills the name edit from it.
    emit Find<QTableWidget>(d, "dbgTestSets")->cellClicked(0, 1);
    EXPECT_EQ(Find<QLineEdit>(d, "edtPFName")->text(), "Period 1");
    Press(d, "btnReplace");
  };
  f.W->Click("btnTestSets");
  EXPECT_EQ(f.Prompts.Messages(), Strings{kReplace});
  // 1234 was number 1 and 77 was number 2 when saved. The set comes back with 77 first, and the
  // records are numbered 1 and 2 again.
  EXPECT_EQ(Records(s), "1:77:A-A|2:1234:AAB"); // numbered anew in the saved order
  EXPECT_TRUE(f.W->Control("dbgData")->isVisibleTo(f.W.get()));
  EXPECT_NE(f.L().Session.ScoreLabel.find("Score"), std::string::npos) << f.L().Session.ScoreLabel;
  // The student label names the record the score label scores.
  EXPECT_EQ(qobject_cast<QLabel *>(f.W->Control("lblStudent"))->text(), "Student ID: 1234");
  EXPECT_EQ(s.kbmData.AsInteger("IDNo"), 1234);

  // Append: numbered on after the records there.
  f.Prompts.Clear();
  f.Prompts.Answer(TMsgResult::Yes);
  h.Action = [](TfrmTstSets &d) { Press(d, "btnAppend"); };
  f.W->Click("btnTestSets");
  EXPECT_EQ(f.Prompts.Messages(), Strings{kAppend});
  // The appended copies carry on from the counter as 3 and 4. The table lists the two records with
  // ID 77 before the two with ID 1234, and the counter ends at 4.
  EXPECT_EQ(Records(s), "1:77:A-A|3:77:A-A|2:1234:AAB|4:1234:AAB");
  EXPECT_EQ(s.RecordCounter, 4);
}

TEST(WizardTestSets, AnotherQuestionCountWarnsFirstAndDeclinesDiffer) {
  TSetsHarness h;
  {
    TWizardFixture f("", h.Services());
    ToScanTests(f, 3, {{5, "ABC"}});
    h.Action = [](TfrmTstSets &d) {
      Find<QLineEdit>(d, "edtPFName")->setText("Three");
      Press(d, "btnSave");
      Press(d, "btnCancel");
    };
    f.W->Click("btnTestSets");
  }
  TWizardFixture f("", h.Services());
  ToScanTests(f, 4, {{9, "DDDD"}});
  TestSession &s = f.L().Session;
  // Replace: No to the warning, then Yes to it and No to the replace question: the dialog stays open.
  f.Prompts.Answer(TMsgResult::No).Answer(TMsgResult::Yes).Answer(TMsgResult::No);
  // The three queued answers go in order: No to the first warning, then Yes to the second warning
  // and No to the Replace question. Either refusal leaves the dialog open and the data untouched.
  h.Action = [](TfrmTstSets &d) {
    Press(d, "btnReplace");
    EXPECT_TRUE(d.isVisible());
    Press(d, "btnReplace");
    EXPECT_TRUE(d.isVisible());
    Press(d, "btnCancel");
  };
  f.W->Click("btnTestSets");
  EXPECT_EQ(f.Prompts.Messages(), (Strings{kWarning, kWarning, kReplace}));
  EXPECT_EQ(Records(s), "1:9:DDDD");
  // Append declined closes the dialog with OK and nothing loaded.
  f.Prompts.Clear();
  // Only one answer is queued, and the form closes after it. The records show that nothing was
  // appended.
  f.Prompts.Answer(TMsgResult::No);
  h.Action = [](TfrmTstSets &d) {
    Press(d, "btnAppend");
    EXPECT_FALSE(d.isVisible());
  };
  f.W->Click("btnTestSets");
  EXPECT_EQ(Records(s), "1:9:DDDD");
  // Yes to both: the set's three answers, the fourth left empty.
  f.Prompts.Answer(TMsgResult::Yes).Answer(TMsgResult::Yes);
  h.Action = [](TfrmTstSets &d) { Press(d, "btnReplace"); };
  f.W->Click("btnTestSets");
  // Four questions are printed, but the set had three answers, so the fourth is empty and adds
  // nothing.
  EXPECT_EQ(Records(s), "1:5:ABC");
  // Delete asks first and disables itself with the last set gone.
  f.Prompts.Clear();
  f.Prompts.Answer(TMsgResult::Yes);
  h.Action = [](TfrmTstSets &d) {
    Press(d, "btnDelete");
    EXPECT_FALSE(Find<QPushButton>(d, "btnDelete")->isEnabled());
    EXPECT_EQ(Find<QTableWidget>(d, "dbgTestSets")->rowCount(), 0);
    Press(d, "btnCancel");
  };
  f.W->Click("btnTestSets");
  EXPECT_EQ(f.Prompts.Messages(),
            Strings{"Are you sure you want to delete the selected Test Set data?\r\n\r\nTest Set: Three"});
}

// A second connection adds a trigger that aborts every insert into DataDetail. The save must then
// end with one message carrying the database's text, an empty list of sets, hidden progress bars,
// and the records left as they were.
TEST(WizardTestSets, ADatabaseThatRefusesTheSaveSaysSoAndTheRecordsStay) {
  TSetsHarness h;
  TWizardFixture f("", h.Services());
  ToScanTests(f, 2, {{5, "AB"}, {6, "BA"}});
  {
    TDbConnection other;
    other.SetPath((h.Dir / "DataDB.add").string());
    ASSERT_TRUE(other.Open(TDbLogin{}));
    TDbQuery q(other);
    q.SetSql("create trigger Full before insert on DataDetail begin select raise(abort, 'database or disk is full'); "
             "end");
    q.ExecSql();
  }
  h.Action = [](TfrmTstSets &d) {
    Find<QLineEdit>(d, "edtPFName")->setText("Period 1");
    Press(d, "btnSave");
    EXPECT_FALSE(Find<QProgressBar>(d, "pbRecords")->isVisible());
    EXPECT_EQ(Find<QTableWidget>(d, "dbgTestSets")->rowCount(), 0);
    Press(d, "btnCancel");
  };
  f.W->Click("btnTestSets");
  ASSERT_EQ(f.Prompts.Messages().size(), 1u);
  EXPECT_NE(f.Prompts.Messages()[0].find("database or disk is full"), std::string::npos);
  EXPECT_EQ(Records(f.L().Session), "1:5:AB|2:6:BA");
}

// A saved set whose IDs are wider than the form's ID digits would print every
// one of them cut short: Replace and Append refuse it and keep the records.
TEST(WizardTestSets, ASetWithIdsWiderThanTheFormIsRefused) {
  TSetsHarness h;
  TWizardFixture f("", h.Services());
  ToScanTests(f, 2, {{5, "AB"}});
  TestSession &s = f.L().Session;
  // The wide ID is built from IdDigits, so the form needs at least one ID digit.
  ASSERT_GT(s.IdDigits, 0);
  h.Action = [](TfrmTstSets &d) {
    Find<QLineEdit>(d, "edtPFName")->setText("Wide");
    Press(d, "btnSave");
    Press(d, "btnCancel");
  };
  f.W->Click("btnTestSets");
  {
    TDbConnection other;
    other.SetPath((h.Dir / "DataDB.add").string());
    ASSERT_TRUE(other.Open(TDbLogin{}));
    TDbQuery q(other);
    // 10 to the power IdDigits, plus 7, is one digit wider than the form allows. With 4 ID digits,
    // for example, the saved 5 becomes 10007. The check that more than zero rows changed confirms
    // that the saved record was hit.
    q.SetSql("update DataDetail set DDStdID = " + std::to_string(static_cast<long long>(std::pow(10, s.IdDigits)) + 7) +
             " where DDStdID = 5");
    ASSERT_GT(q.ExecSql(), 0);
  }
  for (const char *button : {"btnReplace", "btnAppend"}) {
    f.Prompts.Clear();
    h.Action = [button](TfrmTstSets &d) {
      Press(d, button);
      // A refused load may leave the form open, and it is cancelled here so the button click can
      // return.
      if (d.isVisible()) Press(d, "btnCancel");
    };
    f.W->Click("btnTestSets");
    ASSERT_EQ(f.Prompts.Messages().size(), 1u) << button;
    // Each button must raise exactly one message naming the form's digit count and leave the
    // single record in place.
    EXPECT_NE(f.Prompts.Messages()[0].find("do not fit the form's " + std::to_string(s.IdDigits) + " ID digits"),
              std::string::npos)
        << f.Prompts.Messages()[0];
    EXPECT_EQ(Records(s), "1:5:AB") << button;
  }
}
