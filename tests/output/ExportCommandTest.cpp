// The export command: proposed names, the dialogs and the overwrite question
// through the prompts, the busy cursor and the last save folder.
#include "EUserError.h"
#include "OutputFixture.h"
#include "TraceLog.h"
#include "uExportCommand.h"
#include "uExportFormats.h"
#include "uExportNames.h"

#include <gtest/gtest.h>

namespace {
// Blank parts are skipped after trimming, and the rest join with " - " before the format's base
// name. When both name and ID are blank, the brand is dropped too, and some bases change
// (IndividualTestExport.csv against IndTestExport.csv). The spreadsheet entry and indexes -1 and
// 14 propose nothing.
TEST(ExportNames, ProposedNamesFromBrandTestNameAndId) {
  struct {
    int Index;
    const char *Name, *Id, *Brand, *Expected;
  } cases[] = {
      {exGeneric, "Math", "7", "Orvanta", "Orvanta - Math - 7 - Export.txt"},
      {exGeneric, "", "7", "Orvanta", "Orvanta - 7 - Export.txt"},
      {exGeneric, " Math ", "  ", "Brightfold", "Brightfold - Math - Export.txt"},
      {exGradeSpeed, "", "7", "Orvanta", "Orvanta - 7 - GradeSpeed.txt"},
      {exGradeQuick, " ", "", "Orvanta", "Gradequick.txt"},
      {exIndividualTest, "", "", "Orvanta", "IndividualTestExport.csv"},
      {exIndividualTest, "Math", "7", "Orvanta", "Orvanta - Math - 7 - IndTestExport.csv"},
      {exCtapivText, "Math", "", "Orvanta", "Orvanta - Math - CTAPIV-R4SDSS-report.txt"},
      {exCtapivExcel, "Math", "7", "Orvanta", ""},
      {exGradebookCsv, "", "", "Orvanta", "Gradebook.csv"},
      {exMoodle, "Math", "7", "Orvanta", "Orvanta - Math - 7 - MoodleGrades.csv"},
      {exCanvas, "", "7", "Orvanta", "Orvanta - 7 - CanvasGrades.csv"},
      {-1, "Math", "7", "Orvanta", ""},
      {14, "Math", "7", "Orvanta", ""},
  };
  for (const auto &c : cases)
    EXPECT_EQ(ProposedExportName(c.Index, c.Name, c.Id, c.Brand), c.Expected) << c.Index << " " << c.Name;
}

// With neither name nor ID, the template's file name gets a CTAPIV- prefix; otherwise the brand,
// name and ID precede it. Either way the result stays in the template's folder.
TEST(ExportNames, SpreadsheetNameSitsBesideTheTemplate) {
  EXPECT_EQ(ProposedTemplateExportName("/t/R4.xls", "", "", "Orvanta"), "/t/CTAPIV-R4.xls");
  EXPECT_EQ(ProposedTemplateExportName("/t/R4.xls", "Math", "7", "Orvanta"), "/t/Orvanta - Math - 7 - R4.xls");
  EXPECT_EQ(ProposedTemplateExportName("/t/R4.xls", "", "7", "Brightfold"), "/t/Brightfold - 7 - R4.xls");
}

// _Grp-N goes before the last dot of the file name only: the dot in /d.v1 is not an extension, and
// a.b.txt keeps a.b as its stem. A default extension is added only when there is none.
TEST(ExportNames, GroupFilesAndFolders) {
  EXPECT_EQ(GroupExportPath("/d/SummaryExport.txt", 2), "/d/SummaryExport_Grp-2.txt");
  EXPECT_EQ(GroupExportPath("/d.v1/Summary", 12), "/d.v1/Summary_Grp-12");
  EXPECT_EQ(GroupExportPath("/d/a.b.txt", 3), "/d/a.b_Grp-3.txt");
  EXPECT_EQ(FolderWithSeparator("/home/t/out.txt"), "/home/t/");
  EXPECT_EQ(WithDefaultExtension("/d.x/out", "txt"), "/d.x/out.txt");
  EXPECT_EQ(WithDefaultExtension("/d/out.csv", "txt"), "/d/out.csv");
}

// Records every cursor change and every stored folder in order, so tests can check both sequences.
struct TCommandRun {
  TExportSession F;
  TExportChoices Choices;
  std::vector<std::string> Cursor, Stored;
  // Host is built after F, so F.Prompts already exists. Its lambdas capture this, so a copy of
  // TCommandRun would still record into the original.
  TExportHost Host{F.Prompts,
                   "Orvanta",
                   [this](bool busy) { Cursor.push_back(busy ? "busy" : "normal"); },
                   [this](const std::string &dir) { Stored.push_back(dir); },
                   {}};
  TCommandRun() {
    TExportSession::BuildClass(F);
    F.S.TestName = "Math";
    F.S.TestID = "7";
  }
  TExportResult Run() { return RunExportCommand(F.S, Choices, Host); }
  // at() turns a dialog that was never shown into a test failure rather than a read past the end.
  const TPromptRecord &Dialog(size_t i) const { return F.Prompts.Records().at(i); }
};

// The padded folder comes back trimmed, with a trailing separator, and the typed name gets .txt.
// IDs come out ascending, padded to five digits, with 1234567 cut to 12345; 123 matches every key
// and scores 1 + 2 + 1.5 + 1 + 1 = 6.5. Extra is the folder, a bar, then the proposed name.
TEST(ExportCommand, SavesWhereChosenAndRemembersTheFolder) {
  TCommandRun r;
  TTempDir dir;
  r.Choices.LastDir = "  " + dir.Path.string() + "  ";
  r.F.Prompts.Answer(dir.File("grades")); // no extension typed
  std::vector<std::string> trace;
  SetTraceSink([&](const std::string &m) { trace.push_back(m); });
  TExportResult result = r.Run();
  SetTraceSink({});
  EXPECT_EQ(result.Outcome, TExportOutcome::Written);
  EXPECT_EQ(result.File, dir.File("grades.txt"));
  EXPECT_EQ(ReadBytes(dir.File("grades.txt")), "00123\t6.5\r\n04567\t4.5\r\n98765\t0.25\r\n12345\t5.5\r\n");
  EXPECT_EQ(r.Dialog(0).Text, kSaveTitle);
  EXPECT_EQ(r.Dialog(0).Extra, dir.Path.string() + "|Orvanta - Math - 7 - Export.txt");
  EXPECT_EQ(r.Cursor, (std::vector<std::string>{"busy", "normal"}));
  EXPECT_EQ(r.Choices.LastDir, dir.Path.string() + "/");
  EXPECT_EQ(r.Stored, std::vector<std::string>{dir.Path.string() + "/"});
  EXPECT_EQ(trace, std::vector<std::string>{kExportTrace});
}

// Answers are used in order: the file name, then the reply to the overwrite confirmation, which is
// the second dialog. After No, the cursor never turns busy and no folder is kept.
TEST(ExportCommand, AnExistingFileIsOverwrittenOnlyOnYes) {
  TCommandRun r;
  TTempDir dir;
  WriteBytes(dir.File("g.txt"), "keep me");
  r.F.Prompts.Answer(dir.File("g.txt")).Answer(TMsgResult::No);
  EXPECT_EQ(r.Run().Outcome, TExportOutcome::Cancelled);
  EXPECT_EQ(ReadBytes(dir.File("g.txt")), "keep me");
  EXPECT_EQ(r.F.Prompts.Messages(), std::vector<std::string>{kOverwriteQuestion});
  EXPECT_EQ(r.Dialog(1).Kind, TMsgKind::Confirmation);
  EXPECT_TRUE(r.Cursor.empty() && r.Stored.empty());
  EXPECT_EQ(r.Choices.LastDir, "");

  r.F.Prompts.Answer(dir.File("g.txt")).Answer(TMsgResult::Yes);
  EXPECT_EQ(r.Run().Outcome, TExportOutcome::Written);
  EXPECT_EQ(ReadBytes(dir.File("g.txt")).substr(0, 11), "00123\t6.5\r\n");
}

// An empty answer cancels; with no folder remembered, Extra starts at the bar.
TEST(ExportCommand, CancellingTheSaveDialogChangesNothing) {
  TCommandRun r;
  r.F.Prompts.Answer(std::optional<std::string>());
  EXPECT_EQ(r.Run().Outcome, TExportOutcome::Cancelled);
  EXPECT_EQ(r.Dialog(0).Extra, "|Orvanta - Math - 7 - Export.txt") << "no initial folder while none is remembered";
  EXPECT_TRUE(r.Cursor.empty() && r.Stored.empty());
}

// The writer throws on the missing folder, yet the cursor is restored. Only a finished write
// updates the remembered folder.
TEST(ExportCommand, AFailingWriterRestoresTheCursorAndKeepsTheFolder) {
  TCommandRun r;
  TTempDir dir;
  r.Choices.LastDir = "/earlier/";
  r.F.Prompts.Answer(dir.File("missing-folder/g.txt"));
  EXPECT_THROW(r.Run(), EUserError);
  EXPECT_EQ(r.Cursor, (std::vector<std::string>{"busy", "normal"}));
  EXPECT_EQ(r.Choices.LastDir, "/earlier/");
  EXPECT_TRUE(r.Stored.empty());
}

TEST(ExportCommand, WithoutAChosenFormatItSaysSoAndAsksNothingElse) {
  TCommandRun r;
  r.Choices.FormatIndex = -1;
  EXPECT_EQ(r.Run().Outcome, TExportOutcome::NoFormatChosen);
  ASSERT_EQ(r.F.Prompts.Records().size(), 1u);
  EXPECT_EQ(r.Dialog(0).Kind, TMsgKind::Warning);
  EXPECT_EQ(r.Dialog(0).Text, kSelectFormatPrompt);
  EXPECT_TRUE(r.Stored.empty());
}

// The template dialog comes first, and cancelling it ends the run. Records accumulate until Clear,
// so the count of 2 covers both template dialogs. The writer gets the destination, then the
// template.
TEST(ExportCommand, TheSpreadsheetEntryAsksForItsTemplateFirst) {
  TCommandRun r;
  r.Choices.FormatIndex = exCtapivExcel;
  r.F.Prompts.Answer(std::optional<std::string>());
  EXPECT_EQ(r.Run().Outcome, TExportOutcome::Cancelled);
  EXPECT_EQ(r.Dialog(0).Text, kTemplateTitle);

  r.F.Prompts.Answer("/t/R4.xls"); // no spreadsheet writer yet: it stops here
  EXPECT_EQ(r.Run().Outcome, TExportOutcome::SpreadsheetUnavailable);
  EXPECT_EQ(r.F.Prompts.PendingAnswers(), 0u);
  EXPECT_EQ(r.F.Prompts.Records().size(), 2u);

  TTempDir dir;
  std::vector<std::string> filled;
  r.Host.SpreadsheetWriter = [&](const std::string &dest, const std::string &templ) { filled = {dest, templ}; };
  r.F.Prompts.Clear();
  r.F.Prompts.Answer("/t/R4.xls").Answer(dir.File("filled.xls"));
  EXPECT_EQ(r.Run().Outcome, TExportOutcome::Written);
  EXPECT_EQ(r.Dialog(1).Text, kSaveSpreadsheetTitle);
  EXPECT_EQ(r.Dialog(1).Extra, "|/t/Orvanta - Math - 7 - R4.xls");
  EXPECT_EQ(filled, (std::vector<std::string>{dir.File("filled.xls"), "/t/R4.xls"}));
  EXPECT_EQ(r.Stored, std::vector<std::string>{dir.Path.string() + "/"});
}
} // namespace
