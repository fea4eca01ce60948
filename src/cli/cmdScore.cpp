// tallymere-cli score: the wizard's scoring run without windows — the master
// file (or a saved profile's answer key) first, then every student file or
// folder — and one line per student.
#include "CliArgs.h"
#include "CliCommands.h"
#include "CliDatabase.h"
#include "CliPrompts.h"
#include "CliScoreRun.h"
#include "CliTestSets.h"
#include "EUserError.h"
#include "TDbConnection.h"
#include "TestSession.h"

#include <ostream>

namespace {
const std::string kUsage =
    std::string("Usage: tallymere-cli score --form CODE --questions N --master FILE [--am P --rm P --width IN]\n"
                "                           [--points P] [--odd LABELS --even LABELS] [--decimals D]\n"
                "                           [--profile NAME] [--testset NAME] [--db FILE]\n"
                "                           [--export FORMAT --out FILE [--names FILE] [--quotes] [--no-zeros]]\n"
                "                           STUDENT_FILES_OR_FOLDERS...\n"
                "Scores like the test wizard: the master sheet file first, then each student sheet\n"
                "file (TIFF or PDF, single or multi-page) or every sheet image of a folder. Prints one\n"
                "line per student in ID order: ID, score, possible points, percent (tab-separated).\n"
                "Messages the wizard would show go to stderr; a sheet that cannot be read stops the\n"
                "run with exit status 2 after printing the students scored before it.\n") +
    kScoreOptionsUsage + kDbUsage;

int Run(const std::vector<std::string> &argv, std::ostream &out, std::ostream &err) {
  std::set<std::string> values = ScoreValueOptions();
  values.insert(kDbOption);
  TCliArgs args(argv, values, ScoreFlagOptions());
  TScoreOptions options = ReadScoreOptions(args, args.Positional());
  TConsolePrompts prompts(err);
  TSilentSound sound;
  TestSession session(prompts, sound);
  TDbConnection db;
  if (options.Profile || options.TestSet) OpenCliDatabase(db, args, prompts);
  ConfigureSession(session, options, &db);
  int status = 0;
  try {
    ScoreMaster(session, options);
    if (options.TestSet) ReplaceWithTestSet(session, db, *options.TestSet, prompts);
    ScoreStudents(session, options);
  } catch (const EUserError &e) {
    // As in the wizard, the sheets scored before the error stay.
    prompts.Message(e.what(), TMsgKind::Error, TMsgButtons::Ok);
    status = 2;
  }
  // The export, like the printed lines, holds the students scored before any error.
  WriteScores(session, options, out);
  return status;
}

TCliCommandRegistration reg({"score", "score master and student sheet files or folders like the wizard", kUsage, Run});
} // namespace
