#pragma once
// "Scan/Score": the scanning window opened with its file list, and every
// page it listed scored when it closes, in the order listed. Pages from the
// scanner are single one-bit pages: they are scored as they are, without
// PDF handling or page splitting.
#include "IScoreFeedback.h"

#include <string>
#include <vector>

class TestSession;

// The scanning window seam: shows the window modally with its file list and
// returns the files listed when it closed.
class IScanWindow {
public:
  virtual ~IScanWindow() = default;
  virtual std::vector<std::string> ScanAndList() = 0;
};

// Scores the listed files as the master key when `onScanMasterPage`, else as
// student sheets; window messages are let through after each sheet. An error
// ends the command (EUserError); sheets scored before it stay scored.
void ScanScoreCommand(TestSession &session, bool onScanMasterPage, IScanWindow &window, IScoreFeedback &feedback);
