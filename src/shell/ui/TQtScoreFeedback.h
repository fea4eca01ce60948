#pragma once
// Scoring commands in the program: the hourglass cursor while they work and
// the window messages let through between sheets so the wizard repaints.
#include "IScoreFeedback.h"

class TQtScoreFeedback : public IScoreFeedback {
public:
  void BeginBusy() override;
  void EndBusy() override;
  void ProcessMessages() override;
};
