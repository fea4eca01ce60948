#include "uScanScore.h"

#include "uScoreRun.h"

void ScanScoreCommand(TestSession &session, bool onScanMasterPage, IScanWindow &window, IScoreFeedback &feedback) {
  const bool master = onScanMasterPage; // decided when the command starts
  const std::vector<std::string> files = window.ScanAndList();
  TScoreRun(session, master, feedback).ScoreSheetList(files);
}
