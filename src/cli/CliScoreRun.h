#pragma once
// The scoring run of "score" as a unit other commands reuse: its options, the
// session configured as the wizard's pages leave it (from a saved profile
// when one is named), the master and the student files scored, the scores
// printed or exported.
#include "uExportFormats.h"

#include <iosfwd>
#include <optional>
#include <set>
#include <string>
#include <vector>

class TCliArgs;
class TDbConnection;
class TestSession;
class IPrompts;

struct TScoreOptions {
  std::optional<std::string> Form, Master, Points, Odd, Even, Profile, TestSet;
  std::optional<int> Questions;
  double AM = 22.0, RM = 70.0, Width = 8.5;
  std::vector<std::string> Students;
  int Decimals = 1;
  int ExportIndex = -1; // none: print the scores
  std::string ExportFile, NamesFile, Template;
  bool Quotes = false, NoZeros = false;
};

// The option names score takes, for commands that add their own.
const std::set<std::string> &ScoreValueOptions();
const std::set<std::string> &ScoreFlagOptions();
extern const char *const kScoreOptionsUsage;

// Reads score's options; inputs are the student files and folders.
TScoreOptions ReadScoreOptions(const TCliArgs &args, std::vector<std::string> inputs);

// The Configuration and Point Values pages as the wizard leaves them, and the
// answer key: the master file, or the named profile's key when it fits.
// db is needed only with a profile, whose export choices (quotes, leading
// zeros, names file) then fill what o leaves open. Throws ECliUsage or
// EUserError.
void ConfigureSession(TestSession &s, TScoreOptions &o, TDbConnection *db);

// Scan Master (when a master file is given), then Scan Tests.
void ScoreMaster(TestSession &s, const TScoreOptions &o);
void ScoreStudents(TestSession &s, const TScoreOptions &o);

// One line per student: ID, score, possible, percent; or the export file.
void WriteScores(TestSession &s, const TScoreOptions &o, std::ostream &out);
