#include "CliScoreRun.h"

#include "CliArgs.h"
#include "CliCommands.h"
#include "EUserError.h"
#include "OV_XLS_Export.h"
#include "TDbLiveQuery.h"
#include "TestSession.h"
#include "TextNumbers.h"
#include "uDatabaseStart.h"
#include "uNamesFile.h"
#include "uProfileStore.h"
#include "uScoreRun.h"
#include "uScoring.h"
#include "uSettings.h"
#include "uTextExports.h"

#include <filesystem>
#include <memory>
#include <ostream>

const char *const kScoreOptionsUsage =
    "  --form CODE      form number, e.g. 33004 (questions per form, then ID digits)\n"
    "  --questions N    number of relevant questions (1 to the form's questions)\n"
    "  --master FILE    the master answer sheet\n"
    "  --profile NAME   apply the saved profile NAME (exactly) as Load Profile does: its\n"
    "                   form, question count, labels, groups, points, penalties and\n"
    "                   export choices; its answer key replaces --master when the\n"
    "                   profile was saved for the same number of questions\n"
    "  --testset NAME   load the records of the saved test set NAME (replacing) before\n"
    "                   any student file is scored\n"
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

const std::set<std::string> &ScoreValueOptions() {
  static const std::set<std::string> names{"form",   "questions", "master",  "am",       "rm",     "width",
                                           "points", "odd",       "even",    "decimals", "export", "out",
                                           "names",  "profile",   "testset", "template"};
  return names;
}

const std::set<std::string> &ScoreFlagOptions() {
  static const std::set<std::string> names{"quotes", "no-zeros"};
  return names;
}

namespace {
std::optional<std::string> Optional(const TCliArgs &args, const char *name) {
  return args.Has(name) ? std::optional<std::string>(args.Value(name)) : std::nullopt;
}

void ReadExportOptions(const TCliArgs &args, TScoreOptions &o) {
  o.Decimals = args.IntValue("decimals", 1);
  if (o.Decimals < 1 || o.Decimals > 4) throw ECliUsage{"--decimals must be 1 to 4"};
  o.NamesFile = args.Value("names");
  o.Quotes = args.Has("quotes");
  o.NoZeros = args.Has("no-zeros");
  if (!args.Has("export")) return;
  o.ExportIndex = ExportIndexOfCliName(args.Value("export"));
  if (o.ExportIndex < 0) throw ECliUsage{"unknown export format \"" + args.Value("export") + "\""};
  o.ExportFile = args.Value("out");
  o.Template = args.Value("template");
  if (o.ExportFile.empty()) throw ECliUsage{"--export needs --out FILE"};
}

// The profile named, as the profile list finds it (the first of that exact name).
struct TCliProfile {
  std::unique_ptr<TDbLiveQuery> List;
  TProfileSetup Setup;
  int64_t Number = 0;
  int Questions = 0;
};

std::optional<TCliProfile> FindProfile(const TScoreOptions &o, TDbConnection *db) {
  if (!o.Profile) return std::nullopt;
  if (!db) throw EUserError("--profile needs the database");
  TCliProfile p;
  p.List = std::make_unique<TDbLiveQuery>(*db);
  OpenProfileList(*p.List);
  if (!p.List->Locate("PFName", *o.Profile))
    throw EUserError("no profile named \"" + *o.Profile + "\" in the database");
  p.Setup = ReadProfileSetup(*p.List);
  p.Number = p.List->AsInteger("PFNo");
  p.Questions = static_cast<int>(p.List->AsInteger("PFRelQuest"));
  return p;
}

int QuestionCount(const TScoreOptions &o, const std::optional<TCliProfile> &p) {
  if (o.Questions) return *o.Questions;
  if (!p) throw ECliUsage{"--questions is required"};
  int64_t n = TextToInt64(p->Setup.RelQuest, -1);
  if (n < 1 || n > 330)
    throw EUserError("the profile's number of questions \"" + p->Setup.RelQuest + "\" is not usable");
  return static_cast<int>(n);
}

// The answer key when no master file is given: the profile's, when it fits.
void ProfileKey(TestSession &s, const TScoreOptions &o, const std::optional<TCliProfile> &p, TDbConnection *db) {
  const int n = s.RelevantQuestions;
  if (!p) throw ECliUsage{"--master is required (or --profile with a saved answer key)"};
  if (p->Questions != n)
    throw EUserError("no master and no usable answer key: profile \"" + *o.Profile + "\" was saved for " +
                     std::to_string(p->Questions) + " questions, not " + std::to_string(n) + "; give --master FILE");
  if (ProfileMasterRows(*db, p->Number) == 0)
    throw EUserError("no master and no answer key: profile \"" + *o.Profile +
                     "\" holds no answer key; give --master FILE");
  ReadProfileMaster(*db, p->Number, s.kbmMaster, n);
}
} // namespace

TScoreOptions ReadScoreOptions(const TCliArgs &args, std::vector<std::string> inputs) {
  TScoreOptions o;
  o.Form = Optional(args, "form");
  if (args.Has("questions")) o.Questions = args.IntValue("questions", 0);
  o.Master = Optional(args, "master");
  o.Profile = Optional(args, "profile");
  if (!o.Profile)
    for (const char *required : {"form", "questions", "master"})
      if (!args.Has(required)) throw ECliUsage{std::string("--") + required + " is required"};
  o.TestSet = Optional(args, "testset");
  if (inputs.empty() && !o.TestSet) throw ECliUsage{"give at least one student file or folder"};
  o.AM = args.DoubleValue("am", o.AM);
  o.RM = args.DoubleValue("rm", o.RM);
  o.Width = args.DoubleValue("width", o.Width);
  o.Points = Optional(args, "points");
  o.Odd = Optional(args, "odd");
  o.Even = Optional(args, "even");
  o.Students = std::move(inputs);
  ReadExportOptions(args, o);
  return o;
}

void ConfigureSession(TestSession &s, TScoreOptions &o, TDbConnection *db) {
  const std::optional<TCliProfile> p = FindProfile(o, db);
  const std::string form = o.Form ? *o.Form : p ? p->Setup.FormNo : "";
  s.SetFormNumber(form);
  if (s.FormQuestionQty < 1 || s.IdDigits < 0 || s.IdDigits > 9)
    throw ECliUsage{"--form \"" + form + "\" is no form number"};
  const int n = QuestionCount(o, p);
  if (n < 1 || n > s.FormQuestionQty)
    throw ECliUsage{"--questions must be 1 to " + std::to_string(s.FormQuestionQty) + " for form " + form};
  s.SoundOn = false;
  s.SetLabelsFromStore(o.Odd ? *o.Odd
                       : p   ? p->Setup.OddLbls
                             : "ABCDEF",
                       o.Even ? *o.Even
                       : p    ? p->Setup.EvenLbls
                              : "ABCDEF");
  s.AMThreshold = o.AM, s.RMThreshold = o.RM, s.PageWidth = o.Width;
  if (p) {
    s.TestName = p->Setup.TestName;
    s.TestID = p->Setup.TestID;
    s.ProfileLoaded = true;
    s.ProfileQuestionCount = p->Questions;
    s.LoadProfileGroups = [db, number = p->Number](TestSession &t) {
      ReadProfileGroups(*db, number, t.kbmGroups, t.kbmQGroups);
    };
    o.Quotes = o.Quotes || p->Setup.UseQuotes;
    o.NoZeros = o.NoZeros || !p->Setup.UseLeadingZeros;
    if (o.NamesFile.empty() && p->Setup.UseStdNames) o.NamesFile = p->Setup.NamesFile;
  }
  s.BuildSessionTables(n);
  s.InitPointValues();
  if (p && p->Questions == n) ReadProfilePoints(*db, p->Number, s.kbmMaster, n);
  if (o.Points) s.SetAllPoints(*o.Points);
  s.SetDisplayDecimals(o.Decimals);
  if (!o.NamesFile.empty()) {
    LoadNamesFile(s, o.NamesFile);
    s.UseNamesFile = true;
  }
  if (!o.Master) ProfileKey(s, o, p, db);
}

void ScoreMaster(TestSession &s, const TScoreOptions &o) {
  if (o.Master) TScoreRun(s, true).ScoreFile(*o.Master);
}

void ScoreStudents(TestSession &s, const TScoreOptions &o) {
  TScoreRun students(s, false);
  for (const std::string &path : o.Students) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
      students.ScoreFolder(path);
    else
      students.ScoreFile(path);
  }
}

namespace {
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
} // namespace

void WriteScores(TestSession &s, const TScoreOptions &o, std::ostream &out) {
  if (o.ExportIndex == exCtapivExcel)
    WriteCtapivExcelExport(s, o.ExportFile, o.Template, ReadSheetPassword(SettingsPath()));
  else if (o.ExportIndex >= 0)
    WriteTextExport(s, o.ExportIndex, o.ExportFile, TExportOptions{o.Quotes, !o.NoZeros});
  else
    PrintScores(s, out);
}
