#pragma once
// The scoring run of "score", shared by the commands that score sheets
// (score, report, testset save): the options that configure the test, a
// saved profile or test set named with them, and the master and student
// sheets scored in order.
#include "CliArgs.h"
#include "CliPrompts.h"

#include <cstdint>
#include <exception>
#include <iosfwd>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class TDbConnection;
class TestSession;
class TSheetOverrides;

struct TScoreOptions {
  std::string Form, Master, Points = "1", Odd = "ABCDEF", Even = "ABCDEF";
  std::optional<std::string> Penalty, GroupsFile; // as the wizard leaves them when not given
  int Questions = 0;
  double AM = 22.0, RM = 70.0, Width = 8.5;
  std::vector<std::string> Students;
  int Decimals = 1;
  int Jobs = 1; // sheets of a folder read at once
  std::string NamesFile;
  bool LeadingZeros = true;
  bool Quotes = false;
  bool PointsGiven = false; // --points: every question's points, also over a profile's
  // --profile NAME: the saved setup applied as Load Profile does; its page
  // choices fill the options not given. --testset NAME: the saved records
  // loaded (Replace) before any student file is scored. Both use Db.
  std::string Profile, TestSet;
  int64_t ProfileNo = 0;
  int ProfileQuestions = 0;
  std::string TestName, TestID; // the profile's
  std::shared_ptr<TDbConnection> Db;
  // --overrides FILE: the teacher's values applied to the student sheets
  // before they are taken in (score and testset save).
  std::string Overrides;
};

// The options every scoring command reads; a command adds its own to these.
std::set<std::string> ScoreValueOptions();
std::set<std::string> ScoreFlagOptions();
extern const char *const kSavedSetupUsage; // --profile, --testset, --db
// Checks and reads them (opening the database when a saved setup is named);
// ECliUsage for missing or wrong ones, EUserError for a profile not found.
// The positional arguments are the student files and folders.
TScoreOptions ReadScoreOptions(const TCliArgs &args);

// The configuration and point values pages, as the wizard leaves them, and
// the answer key: the master file, or the profile's when it fits.
void Configure(TestSession &s, const TScoreOptions &o);
// Scan Master (when a master file is given), the test set, then Scan Tests.
void RunScoring(TestSession &s, const TScoreOptions &o);
void RunScoring(TestSession &s, const TScoreOptions &o, TSheetOverrides *overrides);
// Configures and scores. A sheet that cannot be read ends the run with its
// message on the prompts and status 2; the students scored before it stay.
// Overrides that the run cannot use throw EOverrideRefused: the command then
// shows nothing of the run (RefusedOverrides).
int ScoreSession(TestSession &s, const TScoreOptions &o, IPrompts &prompts);
// The --overrides option of a command's usage.
extern const char *const kOverridesUsage;
// Reports refused overrides on err; the exit status 64.
int RefusedOverrides(const std::string &command, const std::exception &e, std::ostream &err);
