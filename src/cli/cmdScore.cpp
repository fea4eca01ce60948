// tallymere-cli score: the wizard's scoring run without windows — the master
// file first, then every student file or folder — and one line per student.
#include "CliCommands.h"
#include "CliDatabase.h"
#include "CliScoreRun.h"
#include "OV_XLS_Export.h"
#include "SafeFile.h"
#include "TestSession.h"
#include "uDoubtTable.h"
#include "uExportFormats.h"
#include "uScoring.h"
#include "uSettings.h"
#include "uSheetOverrides.h"
#include "uTextExports.h"

#include <ostream>

namespace {
// Scores a master sheet and student sheets through ScoreSession. The results go out in exactly one
// of three forms: printed lines, a text export, or the ctapiv workbook. A table of doubtful
// readings can be written as well. ParseOptions turns the command line into a TScoreCommand, with
// the shared score options from ReadScoreOptions and the export and doubts settings added by this
// file. Run checks the doubts target first, scores, and then writes its outputs from whatever
// records the session holds. That means a sheet that fails midway still leaves the earlier
// students in every output. An EOverrideRefused from scoring ends the run before any output is
// written.
const std::string kUsage =
    std::string("Usage: tallymere-cli score --form CODE --questions N --master FILE [--am P --rm P --width IN]\n"
                "                           [--jobs N]\n"
                "                           [--points P] [--penalty P] [--groups FILE.TGS]\n"
                "                           [--odd LABELS --even LABELS] [--decimals D]\n"
                "                           [--export FORMAT --out FILE [--names FILE] [--quotes] [--no-zeros]]\n"
                "                           [--profile NAME] [--testset NAME] [--db FILE]\n"
                "                           [--doubts FILE] [--overrides FILE]\n"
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
                "  --jobs N         sheets of a folder, and pages of a long file, read at once on N\n"
                "                   cores (all); the output is the same for every N\n"
                "  --points P       points of every question (1)\n"
                "  --penalty P      points taken off for every wrong answer that is not blank or\n"
                "                   doubled (none, or the profile's)\n"
                "  --groups FILE    question groups from a group settings file (.TGS), read after the\n"
                "                   tables are built (and after a profile's groups)\n"
                "  --odd LABELS     labels of odd questions (ABCDEF); --even LABELS likewise\n"
                "  --decimals D     decimal places of scores and percentages, 1 to 4 (1)\n"
                "  --export FORMAT  write the export file FILE instead of printing: generic, gradequick,\n"
                "                   gradespeed, detailed, utsis, summary, summary-groups, point,\n"
                "                   individual, ctapiv-text, or ctapiv (fills --template, an .xls workbook,\n"
                "                   through LibreOffice; the sheet password is the settings file's);\n"
                "                   gradebook files (UTF-8 CSV with a heading): csv, moodle, canvas\n"
                "  --template T.xls the workbook the ctapiv export copies to --out and fills\n"
                "  --names FILE     student names file (ID TAB name) for the exports that show names\n"
                "  --quotes         quote the fields of the formats that allow it\n"
                "  --no-zeros       IDs without leading zeros\n"
                "  --doubts FILE    also write the readings that depend on a close call (light, faint\n"
                "                   or erased marks, two marks nearly as dark, doubtful ID digits, IDs\n"
                "                   not in the names file) as a tab-separated table: File, Page, ID,\n"
                "                   What (question number or ID), Read, Likely, Reason, Confidence\n") +
    kSavedSetupUsage + kOverridesUsage + kDbUsage;

// Holds every setting of one score run, split into the shared scoring options and this command's
// output choices.
struct TScoreCommand {
  TScoreOptions Score;
  int ExportIndex = -1; // none: print the scores
  std::string ExportFile, Template;
  std::string DoubtsFile; // none: no doubts written
  // Export settings are always filled from the score options, even when no --export is given.
  TExportOptions Export;
};

void ParseExportOptions(const TCliArgs &args, TScoreCommand &o) {
  // The quoting and leading-zero choices come from ReadScoreOptions, so the export follows
  // --quotes and --no-zeros.
  o.Export = {o.Score.Quotes, o.Score.LeadingZeros};
  if (!args.Has("export")) return;
  // The CLI name maps to an index. A negative result means the name is unknown.
  o.ExportIndex = ExportIndexOfCliName(args.Value("export"));
  if (o.ExportIndex < 0) throw ECliUsage{"unknown export format \"" + args.Value("export") + "\""};
  o.ExportFile = args.Value("out");
  o.Template = args.Value("template");
  // The template is not required here; only the output file is checked.
  if (o.ExportFile.empty()) throw ECliUsage{"--export needs --out FILE"};
}

TScoreCommand ParseOptions(const std::vector<std::string> &argv) {
  std::set<std::string> values = ScoreValueOptions(), flags = ScoreFlagOptions();
  // These options belong to this command only; the shared sets are copies and are extended before
  // the parser is built.
  values.insert({"export", "out", "template", "doubts", "overrides"});
  flags.insert("quotes");
  TCliArgs args(argv, values, flags);
  TScoreCommand o;
  o.Score = ReadScoreOptions(args);
  ParseExportOptions(args, o);
  o.DoubtsFile = args.Value("doubts");
  // Giving --doubts with an empty value is refused, while leaving --doubts out means no doubts
  // table is written.
  if (args.Has("doubts") && o.DoubtsFile.empty()) throw ECliUsage{"--doubts needs a FILE"};
  return o;
}

void PrintScores(TestSession &s, std::ostream &out) {
  // The possible points are computed once and shared by every line, so every student is measured
  // against the same total.
  const double possible = PossiblePoints(s, 1);
  const int decimals = s.DisplayDecimals;
  // The loop walks the session's record cursor from the first record to the end, and RecordScore
  // reads the current record. The lines come out in the order the records are stored.
  for (s.kbmData.First(); !s.kbmData.Eof(); s.kbmData.Next()) {
    const double score = RecordScore(s);
    // The percent is rounded by ScorePercent to the display decimals and then formatted with the
    // same decimals. This keeps the percent column consistent with the score columns.
    out << s.IdText(s.kbmData.AsInteger("IDNo")) << "\t" << FormatScoreNumber(score, decimals) << "\t"
        << FormatScoreNumber(possible, decimals) << "\t"
        << FormatScoreNumber(ScorePercent(score, possible, decimals), decimals) << "\n";
  }
}

int Run(const std::vector<std::string> &argv, std::ostream &out, std::ostream &err) {
  const TScoreCommand options = ParseOptions(argv);
  // A doubts file that could never be written is refused before any sheet is read.
  if (!options.DoubtsFile.empty()) CheckWriteTarget(options.DoubtsFile);
  TConsolePrompts prompts(err);
  TSilentSound sound;
  TestSession session(prompts, sound);
  int status = 0;
  try {
    status = ScoreSession(session, options.Score, prompts);
  } catch (const EOverrideRefused &e) {
    // No export, printed scores or doubts table are written when an override is refused.
    return RefusedOverrides("score", e, err);
  }
  // The export, like the printed lines, holds the students scored before any error.
  if (options.ExportIndex == exCtapivExcel)
    WriteCtapivExcelExport(session, options.ExportFile, options.Template, ReadSheetPassword(SettingsPath()));
  else if (options.ExportIndex >= 0)
    WriteTextExport(session, options.ExportIndex, options.ExportFile, options.Export);
  else
    PrintScores(session, out);
  // Like the scores, the doubts of the sheets read before any error.
  if (!options.DoubtsFile.empty()) WriteFileSafely(options.DoubtsFile, DoubtsTable(session));
  // Status 2 from a failed sheet is returned only after the outputs are written.
  return status;
}

TCliCommandRegistration reg({"score", "score master and student sheet files or folders like the wizard", kUsage, Run});
} // namespace
