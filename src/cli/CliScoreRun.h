#pragma once
// The scoring run of "score", shared by the commands that report on its
// result: the options that configure the test, the wizard's message boxes as
// lines on stderr, and the master and student sheets scored in order.
#include "CliArgs.h"
#include "IPrompts.h"

#include <iosfwd>
#include <set>
#include <string>
#include <vector>

class TestSession;

struct TScoreOptions {
  std::string Form, Master, Points = "1", Odd, Even;
  int Questions = 0;
  double AM = 22.0, RM = 70.0, Width = 8.5;
  std::vector<std::string> Students;
  int Decimals = 1;
  int Jobs = 1; // sheets of a folder read at once
  std::string NamesFile;
  bool LeadingZeros = true;
};

// The options every scoring command reads; a command adds its own to these.
std::set<std::string> ScoreValueOptions();
std::set<std::string> ScoreFlagOptions();
// Checks and reads them; ECliUsage for missing or wrong ones.
TScoreOptions ReadScoreOptions(const TCliArgs &args);

// The wizard's message boxes as lines on stderr; no dialog is ever answered.
class TConsolePrompts : public TNoDialogPrompts {
public:
  explicit TConsolePrompts(std::ostream &err) : FErr(err) {}
  TMsgResult Message(const std::string &text, TMsgKind kind, TMsgButtons buttons) override;

private:
  std::ostream &FErr;
};

// The configuration and point values pages, as the wizard leaves them.
void Configure(TestSession &s, const TScoreOptions &o);
// Scan Master, then Scan Tests: the master file, then each student file or folder.
void RunScoring(TestSession &s, const TScoreOptions &o);
// Configures and scores. A sheet that cannot be read ends the run with its
// message on the prompts and status 2; the students scored before it stay.
int ScoreSession(TestSession &s, const TScoreOptions &o, IPrompts &prompts);
