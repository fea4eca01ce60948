// A whole test walked through the wizard window, as a teacher would.
#include "IScoreFeedback.h"
#include "SheetFiles.h"
#include "TraceLog.h"
#include "WizardFixture.h"
#include "uEdition.h"

#include <QCheckBox>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {
// Walks the wizard window page by page, as a teacher would, through the test fixture. It covers
// the configuration checks, the point values, the sound switch, and scoring a master and a folder
// of students from TIFF files. It also covers deleting a record, the trace lines, finishing and
// exiting, and settings read on show and written on close. FileScoring gives the real scoring
// commands with feedback that does nothing. TTraceLines captures trace lines while it lives, and
// Enabled reads a control's enabled state.
const char *kRange = "Number of Questions is not in the valid range.";

// Scoring commands as the program runs them, without cursor or event loop.
TWizardServices FileScoring() {
  TWizardServices s;
  // TNoFeedback takes the place of the progress window, so scoring runs with no cursor or event
  // loop.
  SetScoringCommands(s, std::make_shared<TNoFeedback>());
  return s;
}

// Collects the trace lines for the time of a test.
struct TTraceLines {
  std::vector<std::string> Lines;
  TTraceLines() {
    // Each trace line is collected while the object lives. The destructor clears the sink, so
    // later tests do not write into a destroyed vector.
    SetTraceSink([this](const std::string &l) { Lines.push_back(l); });
  }
  ~TTraceLines() { SetTraceSink(nullptr); }
};

bool Enabled(TWizardFixture &f, const char *name) { return f.W->Control(name)->isEnabled(); }
} // namespace

TEST(Wizard, ConfigurationChecksThenProceeds) {
  TWizardFixture f;
  f.Show();
  f.W->Click("btnNext0");
  EXPECT_EQ(f.Prompts.Messages(), std::vector<std::string>{"Test Name and Form Number must be entered."});
  EXPECT_EQ(f.Prompts.Records()[0].Kind, TMsgKind::Information);
  f.Type("edtTestName", "Math");
  // 0, 331 and an empty entry are each refused with the same message, and the page stays on
  // Configuration. The 25 that follows is accepted.
  for (const char *count : {"0", "331", ""}) {
    f.Prompts.Clear();
    f.Type("edtQty", count);
    f.W->Click("btnNext0");
    EXPECT_EQ(f.Prompts.Messages(), std::vector<std::string>{kRange}) << count;
    EXPECT_EQ(f.L().Page, wpConfiguration);
  }
  f.Type("edtQty", "25");
  f.W->Click("btnNext0");
  EXPECT_EQ(f.L().Page, wpPointValues);
  EXPECT_EQ(f.L().Session.RelevantQuestions, 25);
  // With 25 questions, the point values page builds an edit for question 25.
  EXPECT_NE(f.W->Control("edtPoint25"), nullptr);
}

TEST(Wizard, LeavingConfigurationAgainDiscardsPointValues) {
  TWizardFixture f;
  f.Show();
  f.Type("edtTestName", "Math");
  f.Type("edtQty", "12");
  f.W->Click("btnNext0");
  auto *edit = qobject_cast<QLineEdit *>(f.W->Control("edtPoint3"));
  edit->setText("5");
  // setText does not emit textEdited, so the test emits it to stand in for the user's typing,
  // which is what pushes the value into P3 of the master.
  emit edit->textEdited("5");
  EXPECT_EQ(f.L().Session.kbmMaster.AsString("P3"), "5");
  // Set All writes the default point into every P field and refreshes the edits, so P3 changes
  // from 5 to 2.5 in both places.
  f.Type("edtDefPoint", "2.5");
  f.W->Click("btnSetAll");
  EXPECT_EQ(f.L().Session.kbmMaster.AsString("P3"), "2.5");
  EXPECT_EQ(edit->text(), "2.5");
  f.W->Click("btnBack1");
  f.W->Click("btnNext0");
  // Back, then Next again, rebuilds the point values at 1, so both the edited 5 and the 2.5 from
  // Set All are lost.
  EXPECT_EQ(f.L().Session.kbmMaster.AsString("P3"), "1");
  EXPECT_EQ(qobject_cast<QLineEdit *>(f.W->Control("edtPoint3"))->text(), "1");
}

// The program folder holds no drop sounds: leaving the page turns them off,
// and coming back shows so.
TEST(Wizard, UseDropSoundsShowsTheSwitchTheProgramTurnedOff) {
  TWizardFixture f;
  f.Show();
  auto *box = qobject_cast<QCheckBox *>(f.W->Control("cbSoundOn"));
  ASSERT_TRUE(box->isChecked());
  f.Type("edtTestName", "Math");
  f.W->Click("btnNext0");
  // The switch starts checked, but leaving the page turns SoundOn off, and the box shows that
  // state when the page is visited again.
  ASSERT_FALSE(f.L().Session.SoundOn);
  f.W->Click("btnBack1");
  EXPECT_FALSE(box->isChecked());
  f.W->Click("btnNext0");
  EXPECT_FALSE(f.L().Session.SoundOn);
}

TEST(Wizard, MasterFromFileStudentsFromFolderThroughToDone) {
  TTempFolder folder;
  // The master carries no ID and answers bubbles 1 to 4. Student 0007 gets question 4 wrong with
  // bubble 1, and student 0003 gets every question right.
  WriteTiff(folder / "master.tif", {StudentSheet("", {1, 2, 3, 4})});
  std::string students = folder / "class";
  std::filesystem::create_directories(students);
  WriteTiff(students + "/a.tif", {StudentSheet("0007", {1, 2, 3, 1})});
  WriteTiff(students + "/b.tif", {StudentSheet("0003", {1, 2, 3, 4})});
  TTraceLines trace;
  TWizardFixture f("TRACE", FileScoring());
  f.Show();
  f.Type("edtTestName", "Math");
  f.Type("edtQty", "4");
  f.W->Click("btnNext0");
  f.W->Click("btnNext1");
  // Next stays disabled on Scan Master until a key has been scored.
  EXPECT_FALSE(Enabled(f, "btnNext2"));
  f.Prompts.Answer(std::optional<std::string>(folder / "master.tif"));
  f.W->Run([&] { f.L().MenuScoreFile(); });
  EXPECT_TRUE(Enabled(f, "btnNext2"));
  EXPECT_TRUE(f.W->Control("dbgMaster")->isVisibleTo(f.W.get()));
  EXPECT_EQ(f.L().MasterHeading, "Check for correct values then click on \"Next\"");
  f.W->Click("btnNext2");
  f.Prompts.Answer(std::optional<std::string>(students));
  f.W->Run([&] { f.L().MenuScoreDirectory(); });
  TestSession &s = f.L().Session;
  ASSERT_EQ(s.kbmData.RecordCount(), 2);
  EXPECT_TRUE(f.W->Control("dbgData")->isVisibleTo(f.W.get()));
  // The last sheet scored (b.tif, ID 3) is the record in view.
  EXPECT_EQ(s.ScoreLabel, "Score: 4/4, 100%");
  EXPECT_EQ(f.L().StudentLabel, "Student ID: 3");
  s.kbmData.Locate("IDNo", int64_t{7});
  // An empty Run lets the window catch up with the new current record before its labels are read.
  f.W->Run([] {});
  EXPECT_EQ(s.ScoreLabel, "Score: 3/4, 75%");
  EXPECT_EQ(s.kbmError.RecordCount(), 1);
  // The one error row for ID 7 is question 4: it was read as A (bubble 1) where the key has D
  // (bubble 4).
  EXPECT_EQ(s.kbmError.AsString("Val") + s.kbmError.AsString("RghtVal"), "AD");
  // Delete the record in view after the confirmation.
  f.Prompts.Answer(TMsgResult::Yes);
  f.W->Click("btnDeleteRecord");
  EXPECT_EQ(f.Prompts.Messages().back(), "Are you sure that you want to delete this record and all of its values?");
  ASSERT_EQ(s.kbmData.RecordCount(), 1);
  EXPECT_EQ(s.kbmData.AsInteger("IDNo"), 3);
  // Back to Scan Master and further back keeps the records; Next on Scan Master empties them.
  f.Prompts.Answer(TMsgResult::Yes);
  f.W->Click("btnBack3");
  EXPECT_EQ(f.L().Page, wpScanMaster);
  f.W->Click("btnBack2");
  EXPECT_EQ(s.kbmData.RecordCount(), 1);
  f.W->Click("btnNext1");
  f.Prompts.Answer(std::optional<std::string>(folder / "master.tif"));
  f.W->Run([&] { f.L().MenuScoreFile(); });
  EXPECT_EQ(s.kbmData.RecordCount(), 1);
  f.W->Click("btnNext2");
  EXPECT_EQ(s.kbmData.RecordCount(), 0);
  f.W->Click("btnNext3");
  f.W->Click("btnNext4");
  // Done asks first: No writes no settings and leaves the window open, and Yes writes them once
  // and closes.
  f.Prompts.Answer(TMsgResult::No);
  f.W->Click("btnDone");
  EXPECT_EQ(f.Writes, 0);
  f.Prompts.Answer(TMsgResult::Yes);
  f.W->Click("btnDone");
  EXPECT_EQ(f.Writes, 1);
  EXPECT_EQ(f.Stored->LastForm, "33004");
  EXPECT_TRUE(f.L().Closed);
  // Done appears twice because the first press was declined.
  const std::vector<std::string> expected = {"Configuration Next Clicked", "Point Values Next Clicked",
                                             "Scan Master Next Clicked",   "Scan Tests Delete Record Clicked",
                                             "Scan Tests Back Clicked",    "Scan Master Back Clicked",
                                             "Point Values Next Clicked",  "Scan Master Next Clicked",
                                             "Scan Tests Next Clicked",    "Output Next Clicked",
                                             "Finished Done Clicked",      "Finished Done Clicked",
                                             "Work Screen Closed"};
  std::vector<std::string> wizardLines;
  // The rfind test with start 0 keeps only lines not beginning with ScoreFile. Lines mentioning
  // Alignment or Rows are dropped too, so only the wizard's own button lines are compared.
  for (const auto &l : trace.Lines)
    if (l.rfind("ScoreFile", 0) != 0 && l.find("Alignment") == std::string::npos && l.find("Rows") == std::string::npos)
      wizardLines.push_back(l);
  EXPECT_EQ(wizardLines, expected);
  EXPECT_NE(s.TraceText.find("S"), std::string::npos); // "TRACE" keeps the scan lines
  f.Prompts.Clear();
  // Double-clicking the Scan Tests heading with trace on shows the collected trace text as one
  // message.
  f.L().ScanTestsHeadingDoubleClicked();
  EXPECT_EQ(f.Prompts.Messages(), std::vector<std::string>{s.TraceText});
}

TEST(Wizard, ExitEndsWithoutWritingSettings) {
  TWizardFixture f;
  f.Show();
  // No to the exit question leaves ExitApplication false, and Yes sets it. Closing afterwards
  // writes no settings.
  f.Prompts.Answer(TMsgResult::No);
  f.W->Click("btnExit0");
  EXPECT_FALSE(f.L().ExitApplication);
  f.Prompts.Answer(TMsgResult::Yes);
  f.W->Click("btnExit0");
  EXPECT_EQ(f.Prompts.Messages().back(), "Are you sure you want to exit?");
  EXPECT_TRUE(f.L().ExitApplication);
  f.W->close();
  EXPECT_EQ(f.Writes, 0);
}

TEST(Wizard, SettingsReadOnShowAndWrittenOnClose) {
  TWizardFixture f;
  TWizardSettings stored;
  // The stored LastForm alone sets the shown question count to 312 and IdDigits to 7. The stored
  // printer name leaves PrintToText empty.
  stored.OddLbls = "ABCD";
  stored.LastForm = "31207";
  stored.PrintScanTo = "Gone printer";
  stored.AMThreshold = 30;
  f.Stored = stored;
  f.Show();
  EXPECT_EQ(qobject_cast<QLineEdit *>(f.W->Control("edtOddE"))->text(), "-");
  EXPECT_EQ(qobject_cast<QLineEdit *>(f.W->Control("edtQty"))->text(), "312");
  EXPECT_EQ(f.L().Session.IdDigits, 7);
  EXPECT_EQ(f.L().PrintToText, "");
  f.W->Click("btnBack0"); // Back on the first page closes the wizard normally
  EXPECT_EQ(f.Writes, 1);
  // The odd labels are written back padded with dashes, and the threshold and the form value are
  // kept as read.
  EXPECT_EQ(f.Stored->OddLbls, "ABCD--");
  EXPECT_EQ(f.Stored->AMThreshold, 30);
  EXPECT_EQ(f.Stored->LastForm, "31207");
}

TEST(Wizard, EditionDecidesCaptionAndSettingsFile) {
  // ctest runs this binary once under its own name and once as a copy whose
  // name carries the edition token.
  QByteArray expect = qgetenv("TALLYMERE_EXPECT_EDITION");
  // A name is checked only when the environment says which edition to expect. Otherwise, the
  // caption and the settings file just have to follow IsMainEdition.
  bool main = IsMainEdition();
  if (!expect.isEmpty()) EXPECT_EQ(main, expect == "main");
  TWizardFixture f("", {}, true);
  f.Show();
  EXPECT_EQ(f.W->windowTitle().toStdString(), main ? "Orvanta Test Wizard" : "Brightfold Test Wizard");
  f.W->Click("btnBack0");
  // Closing writes only this edition's settings file, never the other edition's.
  EXPECT_TRUE(std::filesystem::exists(f.Folder / (main ? "OrvantaSettings.ini" : "BrightfoldSettings.ini")));
  EXPECT_FALSE(std::filesystem::exists(f.Folder / (main ? "BrightfoldSettings.ini" : "OrvantaSettings.ini")));
}

TEST(Wizard, LoadProfileShownWhenTheDatabaseOpens) {
  TWizardFixture hidden;
  // With no database service the button is hidden. The window is destroyed before a second fixture
  // is made.
  EXPECT_FALSE(hidden.L().LoadProfileVisible); // no database: the button is hidden
  hidden.W.reset();
  TScriptedPrompts prompts;
  TWizardServices extra;
  // The real OpenDatabase creates DataDB.add in the fixture's folder, and an open database makes
  // Load Profile visible.
  extra.OpenDatabase = RealWizardServices(nullptr, prompts).OpenDatabase;
  TWizardFixture f("", extra);
  f.Show();
  EXPECT_TRUE(f.L().LoadProfileVisible);
  EXPECT_TRUE(f.W->Control("btnProfile")->isVisibleTo(f.W.get()));
  EXPECT_TRUE(std::filesystem::exists(f.Folder / "DataDB.add"));
}

TEST(Wizard, HeadingDoubleClickWithoutTraceDoesNothing) {
  TWizardFixture f;
  f.Show();
  // Without trace, the double-click raises no prompt of any kind.
  f.L().ScanTestsHeadingDoubleClicked();
  EXPECT_TRUE(f.Prompts.Records().empty());
}
