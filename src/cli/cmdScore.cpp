// tallymere-cli score: the wizard's scoring run without windows — the master
// file first, then every student file or folder — and one line per student.
#include "CliArgs.h"
#include "CliCommands.h"
#include "EUserError.h"
#include "OV_XLS_Export.h"
#include "TestSession.h"
#include "uExportFormats.h"
#include "uNamesFile.h"
#include "uScoreRun.h"
#include "uScoring.h"
#include "uSettings.h"
#include "uTextExports.h"

#include <filesystem>
#include <ostream>

namespace {
const char *kUsage = "Usage: tallymere-cli score --form CODE --questions N --master FILE [--am P --rm P --width IN]\n"
                     "                           [--points P] [--odd LABELS --even LABELS] [--decimals D]\n"
                     "                           [--export FORMAT --out FILE [--names FILE] [--quotes] [--no-zeros]]\n"
                     "                           STUDENT_FILES_OR_FOLDERS...\n"
                     "Scores like the test wizard: the master sheet file first, then each student sheet\n"
                     "file (TIFF or PDF, single or multi-page) or every sheet image of a folder. Prints one\n"
                     "line per student in ID order: ID, score, possible points, percent (tab-separated).\n"
                     "Messages the wizard would show go to stderr; a sheet that cannot be read stops the\n"
                     "run with exit status 2 after printing the students scored before it.\n"
                     "  --form CODE      form number, e.g. 33004 (questions per form, then ID digits)\n"
                     "  --questions N    number of relevant questions (1 to the form's questions)\n"
                     "  --master FILE    the master answer sheet\n"
                     "  --am P --rm P    answer-mark and reference-mark thresholds, percent (22, 70)\n"
                     "  --width IN       paper width in inches (8.5)\n"
                     "  --points P       points of every question (1)\n"
                     "  --odd LABELS     labels of odd questions (ABCDEF); --even LABELS likewise\n"
                     "  --decimals D     decimal places of scores and percentages, 1 to 4 (1)\n"
                     "  --export FORMAT  write the export file FILE instead of printing: generic, gradequick,\n"
                     "                   gradespeed, detailed, utsis, summary, summary-groups, point,\n"
                     "                   individual, ctapiv-text, or ctapiv (fills --template, an .xls workbook,\n"
                     "                   through LibreOffice; the sheet password is the settings file's)\n"
                     "  --template T.xls the workbook the ctapiv export copies to --out and fills\n"
                     "  --names FILE     student names file (ID TAB name) for the exports that show names\n"
                     "  --quotes         quote the fields of the formats that allow it\n"
                     "  --no-zeros       IDs without leading zeros\n";

// The wizard's message boxes as lines on stderr; no dialog is ever answered.
class TConsolePrompts : public TNoDialogPrompts {
public:
  explicit TConsolePrompts(std::ostream &err) : FErr(err) {}
  TMsgResult Message(const std::string &text, TMsgKind kind, TMsgButtons buttons) override {
    std::string flat = text;
    for (size_t at; (at = flat.find("\r\n")) != std::string::npos;) flat.replace(at, 2, " ");
    FErr << KindName(kind) << ": " << flat << "\n";
    return buttons == TMsgButtons::Ok ? TMsgResult::Ok : TMsgResult::No;
  }

private:
  static const char *KindName(TMsgKind kind) {
    switch (kind) {
    case TMsgKind::Error:
      return "error";
    case TMsgKind::Warning:
      return "warning";
    case TMsgKind::Confirmation:
      return "question";
    default:
      return "information";
    }
  }
  std::ostream &FErr;
};

struct TScoreOptions {
  std::string Form, Master, Points = "1", Odd, Even;
  int Questions = 0;
  double AM = 22.0, RM = 70.0, Width = 8.5;
  std::vector<std::string> Students;
  int Decimals = 1;
  int ExportIndex = -1; // none: print the scores
  std::string ExportFile, NamesFile, Template;
  TExportOptions Export;
};

void ParseExportOptions(const TCliArgs &args, TScoreOptions &o) {
  o.Decimals = args.IntValue("decimals", 1);
  if (o.Decimals < 1 || o.Decimals > 4) throw ECliUsage{"--decimals must be 1 to 4"};
  o.NamesFile = args.Value("names");
  o.Export = {args.Has("quotes"), !args.Has("no-zeros")};
  if (!args.Has("export")) return;
  o.ExportIndex = ExportIndexOfCliName(args.Value("export"));
  if (o.ExportIndex < 0) throw ECliUsage{"unknown export format \"" + args.Value("export") + "\""};
  o.ExportFile = args.Value("out");
  o.Template = args.Value("template");
  if (o.ExportFile.empty()) throw ECliUsage{"--export needs --out FILE"};
}

TScoreOptions ParseOptions(const std::vector<std::string> &argv) {
  TCliArgs args(argv,
                {"form", "questions", "master", "am", "rm", "width", "points", "odd", "even", "decimals", "export",
                 "out", "names", "template"},
                {"quotes", "no-zeros"});
  for (const char *required : {"form", "questions", "master"})
    if (!args.Has(required)) throw ECliUsage{std::string("--") + required + " is required"};
  if (args.Positional().empty()) throw ECliUsage{"give at least one student file or folder"};
  TScoreOptions o;
  o.Form = args.Value("form");
  o.Questions = args.IntValue("questions", 0);
  o.Master = args.Value("master");
  o.AM = args.DoubleValue("am", o.AM);
  o.RM = args.DoubleValue("rm", o.RM);
  o.Width = args.DoubleValue("width", o.Width);
  // Points as the point value edits take them: a number of zero or more.
  if (args.Has("points") && args.DoubleValue("points", 0) < 0)
    throw ECliUsage{"option --points needs a number of zero or more, not \"" + args.Value("points") + "\""};
  o.Points = args.Value("points", o.Points);
  o.Odd = args.Value("odd", "ABCDEF");
  o.Even = args.Value("even", "ABCDEF");
  o.Students = args.Positional();
  ParseExportOptions(args, o);
  return o;
}

// The configuration and point values pages, as the wizard leaves them.
void Configure(TestSession &s, const TScoreOptions &o) {
  s.SetFormNumber(o.Form);
  if (s.FormQuestionQty < 1 || s.IdDigits < 0 || s.IdDigits > 9)
    throw ECliUsage{"--form \"" + o.Form + "\" is no form number"};
  if (o.Questions < 1 || o.Questions > s.FormQuestionQty)
    throw ECliUsage{"--questions must be 1 to " + std::to_string(s.FormQuestionQty) + " for form " + o.Form};
  s.SoundOn = false;
  s.SetLabelsFromStore(o.Odd, o.Even);
  s.AMThreshold = o.AM, s.RMThreshold = o.RM, s.PageWidth = o.Width;
  s.BuildSessionTables(o.Questions);
  s.SetAllPoints(o.Points);
  s.SetDisplayDecimals(o.Decimals);
  if (!o.NamesFile.empty()) {
    LoadNamesFile(s, o.NamesFile);
    s.UseNamesFile = true;
  }
}

// Scan Master, then Scan Tests: the master file, then each student file or folder.
void RunScoring(TestSession &s, const TScoreOptions &o) {
  TScoreRun(s, true).ScoreFile(o.Master);
  TScoreRun students(s, false);
  for (const std::string &path : o.Students) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
      students.ScoreFolder(path);
    else
      students.ScoreFile(path);
  }
}

void PrintScores(TestSession &s, std::ostream &out) {
  const double possible = PossiblePoints(s, 1);
  const int decimals = s.DisplayDecimals;
  for (s.kbmData.First(); !s.kbmData.Eof(); s.kbmData.Next()) {
    const double score = RecordScore(s);
    out << s.IdText(s.kbmData.AsInteger("IDNo")) << "\t" << FormatScoreNumber(score, decimals) << "\t"
        << FormatScoreNumber(possible, decimals) << "\t"
        << FormatScoreNumber(ScorePercent(score, possible, decimals), decimals) << "\n";
  }
}

int Run(const std::vector<std::string> &argv, std::ostream &out, std::ostream &err) {
  const TScoreOptions options = ParseOptions(argv);
  TConsolePrompts prompts(err);
  TSilentSound sound;
  TestSession session(prompts, sound);
  Configure(session, options);
  int status = 0;
  try {
    RunScoring(session, options);
  } catch (const EUserError &e) {
    // As in the wizard, the sheets scored before the error stay.
    prompts.Message(e.what(), TMsgKind::Error, TMsgButtons::Ok);
    status = 2;
  }
  // The export, like the printed lines, holds the students scored before any error.
  if (options.ExportIndex == exCtapivExcel)
    WriteCtapivExcelExport(session, options.ExportFile, options.Template, ReadSheetPassword(SettingsPath()));
  else if (options.ExportIndex >= 0)
    WriteTextExport(session, options.ExportIndex, options.ExportFile, options.Export);
  else
    PrintScores(session, out);
  return status;
}

TCliCommandRegistration reg({"score", "score master and student sheet files or folders like the wizard", kUsage, Run});
} // namespace
