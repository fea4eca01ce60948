/*
 * Lets the scanning window collect files, then scores them all as one sheet list with the default
 * number of jobs.
 */
#include "uScanScore.h"

#include "uScoreRun.h"
#include "uSheetPipeline.h"

void ScanScoreCommand(TestSession &session, bool onScanMasterPage, IScanWindow &window, IScoreFeedback &feedback) {
  const bool master = onScanMasterPage; // decided when the command starts
  const std::vector<std::string> files = window.ScanAndList();
  TScoreRun run(session, master, feedback);
  run.SetJobs(DefaultScoringJobs());
  run.ScoreSheetList(files);
}
