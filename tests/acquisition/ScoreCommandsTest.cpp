// The menu commands: dialogs, the master page's refusal, cancelling, the cursor.
#include "AcquisitionFixture.h"
#include "ProgramFolder.h"
#include "uRecogErrors.h"
#include "uRecogSettings.h"
#include "uScoreCommands.h"

#include <gtest/gtest.h>

namespace {
// Busy goes up on BeginBusy and down on EndBusy, so it is the current nesting depth of busy
// cursors and MaxBusy is the deepest reached; the tests expect Busy back at 0 after every command,
// even one that throws.
struct TCountingFeedback : IScoreFeedback {
  int Busy = 0, MaxBusy = 0, Messages = 0;
  void BeginBusy() override { MaxBusy = std::max(MaxBusy, ++Busy); }
  void EndBusy() override { --Busy; }
  void ProcessMessages() override { ++Messages; }
};
} // namespace

struct TScoreCommands : TAcquisitionFixture {
  TCountingFeedback Feedback;
  // The program folder is pointed at the temporary folder, so the "Images" folder the dialogs
  // start in is made inside it; the destructor clears it again so later tests do not inherit it.
  TScoreCommands() { SetProgramFolder(Dir.Path()); }
  ~TScoreCommands() { SetProgramFolder(""); }
};

TEST_F(TScoreCommands, ScoreDirectoryOnTheMasterPageOnlyWarns) {
  EXPECT_FALSE(ScoreDirectoryCommand(S, true, Feedback));
  ASSERT_EQ(Prompts.Records().size(), 1u);
  EXPECT_EQ(Prompts.Records()[0].Kind, TMsgKind::Warning);
  EXPECT_EQ(Prompts.Records()[0].Text, "Master must be read one sheet at a time and not a whole directory.");
}

TEST_F(TScoreCommands, CancellingEitherDialogScoresNothing) {
  WriteTiff(Dir / "a.tif", Students(1));
  // Two cancelled answers: the first closes the file dialog, the second the folder dialog, and
  // each command returns false without scoring.
  Prompts.Answer(std::nullopt).Answer(std::nullopt);
  EXPECT_FALSE(ScoreFileCommand(S, false, Feedback));
  EXPECT_FALSE(ScoreDirectoryCommand(S, false, Feedback));
  EXPECT_TRUE(S.kbmData.IsEmpty());
  EXPECT_EQ(Feedback.Busy, 0);
  EXPECT_EQ(Prompts.Records()[0].Extra, Dir / "Images"); // the open dialog starts in the images folder
  EXPECT_EQ(Prompts.Records()[1].Text, "Select Folder to Score All Images From");
  // The folder dialog's starting folder ends in a separator, unlike the open dialog's.
  EXPECT_EQ(Prompts.Records()[1].Extra, Dir / "Images/");
  EXPECT_TRUE(std::filesystem::is_directory(Dir / "Images")); // made on first use
}

TEST_F(TScoreCommands, ScoreDirectoryScoresTheChosenFolderAsStudents) {
  WriteTiff(Dir / "a.tif", Students(1, 1001));
  WriteTiff(Dir / "b.tif", Students(1, 1002));
  // The chosen folder has no trailing separator, yet both sheets in it are still found.
  Prompts.Answer(Dir.Path()); // no trailing separator
  EXPECT_TRUE(ScoreDirectoryCommand(S, false, Feedback));
  EXPECT_EQ(StudentIds(), (std::set<int64_t>{1001, 1002}));
  EXPECT_EQ(Feedback.Messages, 2);
  EXPECT_EQ(Feedback.Busy, 0);
}

TEST_F(TScoreCommands, ScoreFileReadsTheMasterOnTheMasterPage) {
  S.ClearMasterValues();
  WriteTiff(Dir / "key.tif", {StudentSheet("0000", kKey)});
  Prompts.Answer(Dir / "key.tif");
  EXPECT_TRUE(ScoreFileCommand(S, true, Feedback));
  S.kbmMaster.First();
  EXPECT_EQ(S.kbmMaster.AsString("Q2"), "B");
}

TEST_F(TScoreCommands, TheCursorComesBackWhenAnErrorEndsTheRun) {
  TTestSheet torn(200);
  torn.EraseRightReference();
  WriteTiff(Dir / "torn.tif", {torn.Page()});
  Prompts.Answer(Dir.Path());
  EXPECT_THROW(ScoreDirectoryCommand(S, false, Feedback), ERecognitionError);
  EXPECT_EQ(Feedback.Busy, 0);
  // An hourglass for the folder and a nested one for the sheet; Busy at 0 shows both were ended on
  // the way out of the exception.
  EXPECT_GE(Feedback.MaxBusy, 2); // the folder's hourglass and the sheet's
}

namespace {
struct TScriptedRecogDialog : IRecogSettingsDialog {
  std::optional<TRecogSettingsTexts> Answer;
  std::vector<std::optional<TRecogSettingsTexts>> Later; // answers when shown again
  TRecogSettingsTexts Shown;
  // Each call records the texts it was shown, returns the current Answer, then moves the next
  // entry of Later into Answer, so repeated showings get successive answers; once Later is empty
  // the same answer repeats.
  std::optional<TRecogSettingsTexts> Edit(const TRecogSettingsTexts &initial) override {
    Shown = initial;
    std::optional<TRecogSettingsTexts> answer = Answer;
    if (!Later.empty()) Answer = Later.front(), Later.erase(Later.begin());
    return answer;
  }
};
} // namespace

// Empty or unparsable text takes a fallback: 15 for AM, 85 for RM, 8.5 for the width ("1.2.3"
// gives 15, "." gives 8.5), while "0" is kept; the texts shown are always "22", "70" and "8.5".
TEST(RecogSettings, DialogShowsShortestTextsAndTakesFallbacks) {
  TScriptedPrompts prompts;
  TSilentSound sound;
  TestSession s(prompts, sound);
  TScriptedRecogDialog dialog;
  struct TCase {
    TRecogSettingsTexts Typed;
    double AM, RM, Width;
  } cases[] = {
      {{"22", "70", "8.5"}, 22, 70, 8.5}, {{"", "70", "8.5"}, 15, 70, 8.5},       {{"22", "", "7.5"}, 22, 85, 7.5},
      {{"1.2.3", "0", ""}, 15, 0, 8.5},   {{"120", "99.5", "."}, 120, 99.5, 8.5},
  };
  for (const TCase &c : cases) {
    // Reset before each case, since the command writes its results into the session.
    s.AMThreshold = 22, s.RMThreshold = 70, s.PageWidth = 8.5;
    dialog.Answer = c.Typed;
    EXPECT_TRUE(RecognitionSettingsCommand(s, dialog));
    EXPECT_EQ(dialog.Shown.AMThreshold, "22");
    EXPECT_EQ(dialog.Shown.RMThreshold, "70");
    EXPECT_EQ(dialog.Shown.PageWidth, "8.5");
    EXPECT_EQ(s.AMThreshold, c.AM) << c.Typed.AMThreshold;
    EXPECT_EQ(s.RMThreshold, c.RM) << c.Typed.RMThreshold;
    EXPECT_EQ(s.PageWidth, c.Width) << c.Typed.PageWidth;
  }
  dialog.Answer = std::nullopt; // Cancel keeps what was there
  s.AMThreshold = 30;
  EXPECT_FALSE(RecognitionSettingsCommand(s, dialog));
  EXPECT_EQ(s.AMThreshold, 30);
}

// A page width no sheet has would read garbage and merge students: the dialog
// says so and comes back with what was typed, until it is mended or cancelled.
TEST(RecogSettings, APageWidthOutsideFourToSeventeenInchesIsRefused) {
  TScriptedPrompts prompts;
  TSilentSound sound;
  TestSession s(prompts, sound);
  TScriptedRecogDialog dialog;
  // "20" and then "3.9" are each refused with a message, and "17" is accepted, so 17 is inside the
  // allowed range; the third showing starts from the "3.9" typed before.
  dialog.Answer = TRecogSettingsTexts{"30", "60", "20"};
  dialog.Later = {TRecogSettingsTexts{"30", "60", "3.9"}, TRecogSettingsTexts{"30", "60", "17"}};
  EXPECT_TRUE(RecognitionSettingsCommand(s, dialog));
  EXPECT_EQ(prompts.Messages(), std::vector<std::string>(2, "The page width must be from 4 to 17 inches."));
  EXPECT_EQ(dialog.Shown.PageWidth, "3.9"); // shown again with what was typed
  EXPECT_EQ(s.PageWidth, 17);
  EXPECT_EQ(s.AMThreshold, 30);

  // A refused width followed by a cancel returns false and leaves the other fields untouched as
  // well.
  s.AMThreshold = 22, s.PageWidth = 8.5;
  dialog.Answer = TRecogSettingsTexts{"30", "60", "99"};
  dialog.Later = {std::nullopt}; // cancelled after the warning: nothing changes
  EXPECT_FALSE(RecognitionSettingsCommand(s, dialog));
  EXPECT_EQ(s.PageWidth, 8.5);
  EXPECT_EQ(s.AMThreshold, 22);
}

TEST(RecogSettings, EditsAcceptDigitsPointAndBackspaceOnly) {
  for (char c : std::string("0123456789.\b")) EXPECT_TRUE(RecogSettingsKeyAccepted(c)) << int(c);
  // Signs, commas, exponent letters, spaces and other letters are refused, so no text with them
  // can be typed.
  for (char c : std::string("-+,eE aZ")) EXPECT_FALSE(RecogSettingsKeyAccepted(c)) << c;
}
