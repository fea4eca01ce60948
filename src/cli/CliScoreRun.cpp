/*
 * Turns the score command's arguments into TScoreOptions, sets up a TestSession from them and
 * scores the master and student sheets. ReadScoreOptions checks the arguments. When a profile or
 * test set is named, it opens the database, and it folds a named profile into the options.
 * Configure builds the session's tables and fills points, penalties, groups and names; it takes
 * the answer key from the profile when no master file is given. ScoreSession reads an optional
 * overrides file before Configure and checks it against the session and the run's sheet names, all
 * before scoring. Scoring then runs the master, the test set and the students, in that order.
 */
#include "CliScoreRun.h"

#include "CliCommands.h"
#include "CliDatabase.h"
#include "CliRecogOptions.h"
#include "CliTestSets.h"
#include "CliText.h"
#include "EUserError.h"
#include "TDbConnection.h"
#include "TDbLiveQuery.h"
#include "TestSession.h"
#include "TextNumbers.h"
#include "uDatabaseStart.h"
#include "uGroupSettingsFile.h"
#include "uNamesFile.h"
#include "uPenaltySetup.h"
#include "uProfileStore.h"
#include "uScoreRun.h"
#include "uSettings.h"
#include "uSheetFileNames.h"
#include "uSheetOverrides.h"
#include "uSheetPipeline.h"

#include <filesystem>
#include <iostream>

const char *const kSavedSetupUsage =
    "  --profile NAME   apply the saved profile NAME (exactly) as Load Profile does: its\n"
    "                   form, question count, labels, groups, points, penalties and\n"
    "                   export choices fill what is not given; its answer key replaces\n"
    "                   --master when the profile was saved for the same number of questions\n"
    "  --testset NAME   load the records of the saved test set NAME (replacing) before\n"
    "                   any student file is scored\n";

// Options of the score command that take a value; TCliArgs refuses any option outside this set and
// ScoreFlagOptions.
std::set<std::string> ScoreValueOptions() {
  return {"form",     "questions", "master", "am",      "rm",      "width",   "points",  "odd",   "even",
          "decimals", "names",     "jobs",   "profile", "testset", kDbOption, "penalty", "groups"};
}

std::set<std::string> ScoreFlagOptions() { return {"no-zeros"}; }

namespace {
// The profile's page choices fill what the command line leaves open.
void ApplyProfile(TScoreOptions &o, const TCliArgs &args) {
  // Finds the profile by exact name and always copies its number, question count, test name and
  // test ID. Form, questions, labels and names file come from it only where the command line left
  // them out.
  TDbLiveQuery list(*o.Db);
  OpenProfileList(list);
  if (!list.Locate("PFName", o.Profile)) throw EUserError("no profile named \"" + o.Profile + "\" in the database");
  const TProfileSetup p = ReadProfileSetup(list);
  o.ProfileNo = list.AsInteger("PFNo");
  o.ProfileQuestions = static_cast<int>(list.AsInteger("PFRelQuest"));
  o.TestName = p.TestName;
  o.TestID = p.TestID;
  if (!args.Has("form")) o.Form = p.FormNo;
  if (!args.Has("questions")) {
    // The profile holds its question count as text; anything outside 1 to 330, or text that is not
    // a number (read as -1), is refused.
    const int64_t n = TextToInt64(p.RelQuest, -1);
    if (n < 1 || n > 330) throw EUserError("the profile's number of questions \"" + p.RelQuest + "\" is not usable");
    o.Questions = static_cast<int>(n);
  }
  if (!args.Has("odd")) o.Odd = p.OddLbls;
  if (!args.Has("even")) o.Even = p.EvenLbls;
  // Quotes are on when either side asks for them; leading zeros stay only when both the command
  // line (no --no-zeros) and the profile want them.
  o.Quotes = o.Quotes || p.UseQuotes;
  o.LeadingZeros = o.LeadingZeros && p.UseLeadingZeros;
  // The profile's names file is used only when it was saved with standard names on and --names was
  // not given.
  if (!args.Has("names") && p.UseStdNames) o.NamesFile = p.NamesFile;
}

// The answer key when no master file is given: the profile's, when it fits.
void ProfileKey(TestSession &s, const TScoreOptions &o) {
  // The key can come only from a profile saved for the session's question count. A profile of 50
  // questions for a run of 40 is refused, and so is a profile without key rows; both messages name
  // the profile.
  const int n = s.RelevantQuestions;
  if (o.Profile.empty()) throw ECliUsage{"--master is required (or --profile with a saved answer key)"};
  if (o.ProfileQuestions != n)
    throw EUserError("no master and no usable answer key: profile \"" + o.Profile + "\" was saved for " +
                     std::to_string(o.ProfileQuestions) + " questions, not " + std::to_string(n) +
                     "; give --master FILE");
  if (ProfileMasterRows(*o.Db, o.ProfileNo) == 0)
    throw EUserError("no master and no answer key: profile \"" + o.Profile +
                     "\" holds no answer key; give --master FILE");
  ReadProfileMaster(*o.Db, o.ProfileNo, s.kbmMaster, n);
}
} // namespace

TScoreOptions ReadScoreOptions(const TCliArgs &args) {
  TScoreOptions o;
  o.Profile = args.Value("profile");
  o.TestSet = args.Value("testset");
  // Without a profile, form, questions and master are all required; with one, any of them may be
  // left to the profile.
  if (o.Profile.empty())
    for (const char *required : {"form", "questions", "master"})
      if (!args.Has(required)) throw ECliUsage{std::string("--") + required + " is required"};
  // At least one student path or a test set must be given.
  if (args.Positional().empty() && o.TestSet.empty()) throw ECliUsage{"give at least one student file or folder"};
  o.Form = args.Value("form");
  // An absent --questions reads as 0 here; with a profile, ApplyProfile then replaces it with the
  // profile's count.
  o.Questions = args.IntValue("questions", 0);
  o.Master = args.Value("master");
  const TCliRecogOptions recog = RecogOptions(args);
  o.AM = recog.AM, o.RM = recog.RM, o.Width = recog.Width;
  // The job count defaults to DefaultScoringJobs() and must lie in 1 to 64.
  o.Jobs = args.IntValue("jobs", DefaultScoringJobs());
  if (o.Jobs < 1 || o.Jobs > 64) throw ECliUsage{"--jobs must be 1 to 64"};
  // Points as the point value edits take them: a number of zero or more.
  if (args.Has("points") && args.DoubleValue("points", 0) < 0)
    throw ECliUsage{"option --points needs a number of zero or more, not \"" + args.Value("points") + "\""};
  // Points are kept as text. PointsGiven records whether they were given, so Configure can let a
  // profile's points stand when they were not.
  o.PointsGiven = args.Has("points");
  o.Points = args.Value("points", o.Points);
  // Penalty and groups file stay unset unless given.
  if (args.Has("penalty")) o.Penalty = args.Value("penalty");
  if (args.Has("groups")) o.GroupsFile = args.Value("groups");
  // Odd and even labels default to ABCDEF; ApplyProfile replaces only the ones not given.
  o.Odd = args.Value("odd", "ABCDEF");
  o.Even = args.Value("even", "ABCDEF");
  o.Students = args.Positional();
  o.Decimals = args.IntValue("decimals", 1);
  if (o.Decimals < 1 || o.Decimals > 4) throw ECliUsage{"--decimals must be 1 to 4"};
  o.NamesFile = args.Value("names");
  o.LeadingZeros = !args.Has("no-zeros");
  o.Quotes = args.Has("quotes");
  o.Overrides = args.Value("overrides");
  // --overrides given as empty text is refused; an absent option leaves Overrides empty, which
  // means no overrides.
  if (args.Has("overrides") && o.Overrides.empty()) throw ECliUsage{"--overrides needs a FILE"};
  if (!o.Profile.empty() || !o.TestSet.empty()) {
    // A single console prompt object, built on first use and kept for the whole run, answers the
    // database upgrade's messages, with No as its fixed answer.
    static TConsolePrompts upgradePrompts(std::cerr);
    // The connection is shared, so the group loader set up in Configure can keep it alive after
    // the options are gone.
    o.Db = std::make_shared<TDbConnection>();
    OpenCliDatabase(*o.Db, args, upgradePrompts);
  }
  // The profile can be applied only here, after the database is open.
  if (!o.Profile.empty()) ApplyProfile(o, args);
  return o;
}

// Order matters here. The form sets FormQuestionQty and IdDigits, which the question check needs.
// The tables are built before points, penalties, groups and names fill them. The profile's points
// are read before --points, which can replace them.
void Configure(TestSession &s, const TScoreOptions &o) {
  s.SetFormNumber(o.Form);
  // A form number is refused when the session finds no questions for it, or an ID width outside 0
  // to 9.
  if (s.FormQuestionQty < 1 || s.IdDigits < 0 || s.IdDigits > 9)
    throw ECliUsage{"--form \"" + o.Form + "\" is no form number"};
  // A form of 100 questions, for example, takes --questions 1 to 100.
  if (o.Questions < 1 || o.Questions > s.FormQuestionQty)
    throw ECliUsage{"--questions must be 1 to " + std::to_string(s.FormQuestionQty) + " for form " + o.Form};
  s.SoundOn = false;
  s.SetLabelsFromStore(o.Odd, o.Even);
  s.AMThreshold = o.AM, s.RMThreshold = o.RM, s.PageWidth = o.Width;
  // Doubt rules are read from the settings file at SettingsPath.
  s.DoubtRules = ReadDoubtRules(SettingsPath());
  const bool profile = !o.Profile.empty();
  if (profile) {
    s.TestName = o.TestName;
    s.TestID = o.TestID;
    s.ProfileLoaded = true;
    s.ProfileQuestionCount = o.ProfileQuestions;
    // The session loads the profile's groups later through this closure, which holds the shared
    // connection and the profile number.
    s.LoadProfileGroups = [db = o.Db, number = o.ProfileNo](TestSession &t) {
      ReadProfileGroups(*db, number, t.kbmGroups, t.kbmQGroups);
    };
  }
  s.BuildSessionTables(o.Questions);
  s.InitPointValues();
  // The profile's points apply only when it was saved for exactly this many questions.
  if (profile && o.ProfileQuestions == o.Questions) ReadProfilePoints(*o.Db, o.ProfileNo, s.kbmMaster, o.Questions);
  // Without a profile, the --points text or its default sets every question; with a profile, only
  // a given --points replaces the profile's values.
  if (!profile || o.PointsGiven) s.SetAllPoints(o.Points);
  // A given penalty is set on every question of the key table.
  if (o.Penalty) SetAllPenalties(s.kbmMaster, o.Questions, *o.Penalty);
  // Read as "Read Settings from File" does, over the tables just built.
  if (o.GroupsFile) ReadGroupSettings(*o.GroupsFile, s.kbmGroups, s.kbmQGroups);
  s.SetDisplayDecimals(o.Decimals);
  if (!o.NamesFile.empty()) {
    LoadNamesFile(s, o.NamesFile);
    s.UseNamesFile = true;
  }
  // No master file was given, so the key must come from the profile, or ProfileKey refuses.
  if (o.Master.empty()) ProfileKey(s, o);
}

const char *const kOverridesUsage =
    "  --overrides FILE apply a teacher's review before the student sheets are taken in: a\n"
    "                   tab-separated file with the heading File Page What Value; File names\n"
    "                   a sheet as the run names it (the file given, or folder/name), Page is\n"
    "                   1 for a one-page file, What a question number or ID, Value answer\n"
    "                   letters (two or more read as ?), - for blank, ? for two or more\n"
    "                   marks, or the ID's digits. A line the run cannot use is refused by\n"
    "                   name (exit status 64) and nothing is scored\n";

// Prints the refusal, prefixed with the command name, and returns 64, the status used for usage
// errors.
int RefusedOverrides(const std::string &command, const std::exception &e, std::ostream &err) {
  err << "tallymere-cli " << command << ": " << PrintableMessage(e.what()) << "\n";
  return 64;
}

namespace {
// The sheets of the run as it names them: each file given, and folder/name
// for every sheet image of a folder given.
std::vector<std::string> RunSheetNames(const TScoreOptions &o) {
  // A path that is not a folder, including one that does not exist, is kept as given. A folder
  // adds each file CollectSheetFiles finds, joined to the folder with one separator.
  std::vector<std::string> names;
  for (const std::string &path : o.Students) {
    std::error_code ec;
    if (!std::filesystem::is_directory(path, ec)) {
      names.push_back(path);
      continue;
    }
    for (const std::string &name : CollectSheetFiles(path)) names.push_back(WithTrailingSeparator(path) + name);
  }
  return names;
}

// One run scores every path with the chosen job count and the overrides. Folders and files are
// scored in the order given. The run is built with false, where the master's run uses true.
void RunStudents(TestSession &s, const TScoreOptions &o, TSheetOverrides *overrides) {
  TScoreRun students(s, false);
  students.SetJobs(o.Jobs);
  students.SetOverrides(overrides);
  for (const std::string &path : o.Students) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
      students.ScoreFolder(path);
    else
      students.ScoreFile(path);
  }
}
} // namespace

void RunScoring(TestSession &s, const TScoreOptions &o) { RunScoring(s, o, nullptr); }

// The master is read first. The test set then replaces the records, and the students' sheets are
// scored after it.
void RunScoring(TestSession &s, const TScoreOptions &o, TSheetOverrides *overrides) {
  if (!o.Master.empty()) TScoreRun(s, true).ScoreFile(o.Master);
  if (!o.TestSet.empty()) ReplaceWithTestSet(s, *o.Db, o.TestSet, s.Prompts());
  RunStudents(s, o, overrides);
}

int ScoreSession(TestSession &s, const TScoreOptions &o, IPrompts &prompts) {
  std::optional<TSheetOverrides> overrides;
  // The overrides file is read before the session is set up, so a file that cannot be read stops
  // the command before anything is configured or scored.
  if (!o.Overrides.empty()) overrides = TSheetOverrides::ReadFile(o.Overrides);
  Configure(s, o);
  if (overrides) {
    // Both checks run before scoring: first against the session's questions and ID, then against
    // the names the run will give its sheets, so a refused line leaves nothing scored.
    overrides->CheckAgainst(s);
    overrides->CheckSheets(RunSheetNames(o));
  }
  try {
    RunScoring(s, o, overrides ? &*overrides : nullptr);
  } catch (const EUserError &e) {
    // As in the wizard, the sheets scored before the error stay.
    prompts.Message(e.what(), TMsgKind::Error, TMsgButtons::Ok);
    // After the error is shown through prompts, the exit status is 2.
    return 2;
  }
  // Checked only after scoring finished without an error.
  if (overrides) overrides->RequireAllApplied();
  return 0;
}
