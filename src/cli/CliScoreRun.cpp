#include "CliScoreRun.h"

#include "CliCommands.h"
#include "CliRecogOptions.h"
#include "EUserError.h"
#include "TestSession.h"
#include "uNamesFile.h"
#include "uScoreRun.h"
#include "uSheetPipeline.h"

#include <filesystem>
#include <ostream>

namespace {
const char *KindName(TMsgKind kind) {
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
} // namespace

TMsgResult TConsolePrompts::Message(const std::string &text, TMsgKind kind, TMsgButtons buttons) {
  std::string flat = text;
  for (size_t at; (at = flat.find("\r\n")) != std::string::npos;) flat.replace(at, 2, " ");
  FErr << KindName(kind) << ": " << flat << "\n";
  return buttons == TMsgButtons::Ok ? TMsgResult::Ok : TMsgResult::No;
}

std::set<std::string> ScoreValueOptions() {
  return {"form", "questions", "master", "am", "rm", "width", "points", "odd", "even", "decimals", "names", "jobs"};
}

std::set<std::string> ScoreFlagOptions() { return {"no-zeros"}; }

TScoreOptions ReadScoreOptions(const TCliArgs &args) {
  for (const char *required : {"form", "questions", "master"})
    if (!args.Has(required)) throw ECliUsage{std::string("--") + required + " is required"};
  if (args.Positional().empty()) throw ECliUsage{"give at least one student file or folder"};
  TScoreOptions o;
  o.Form = args.Value("form");
  o.Questions = args.IntValue("questions", 0);
  o.Master = args.Value("master");
  const TCliRecogOptions recog = RecogOptions(args);
  o.AM = recog.AM, o.RM = recog.RM, o.Width = recog.Width;
  o.Jobs = args.IntValue("jobs", DefaultScoringJobs());
  if (o.Jobs < 1 || o.Jobs > 64) throw ECliUsage{"--jobs must be 1 to 64"};
  // Points as the point value edits take them: a number of zero or more.
  if (args.Has("points") && args.DoubleValue("points", 0) < 0)
    throw ECliUsage{"option --points needs a number of zero or more, not \"" + args.Value("points") + "\""};
  o.Points = args.Value("points", o.Points);
  o.Odd = args.Value("odd", "ABCDEF");
  o.Even = args.Value("even", "ABCDEF");
  o.Students = args.Positional();
  o.Decimals = args.IntValue("decimals", 1);
  if (o.Decimals < 1 || o.Decimals > 4) throw ECliUsage{"--decimals must be 1 to 4"};
  o.NamesFile = args.Value("names");
  o.LeadingZeros = !args.Has("no-zeros");
  return o;
}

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

void RunScoring(TestSession &s, const TScoreOptions &o) {
  TScoreRun(s, true).ScoreFile(o.Master);
  TScoreRun students(s, false);
  students.SetJobs(o.Jobs);
  for (const std::string &path : o.Students) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
      students.ScoreFolder(path);
    else
      students.ScoreFile(path);
  }
}

int ScoreSession(TestSession &s, const TScoreOptions &o, IPrompts &prompts) {
  Configure(s, o);
  try {
    RunScoring(s, o);
  } catch (const EUserError &e) {
    // As in the wizard, the sheets scored before the error stay.
    prompts.Message(e.what(), TMsgKind::Error, TMsgButtons::Ok);
    return 2;
  }
  return 0;
}
