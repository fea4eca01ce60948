#pragma once
// The scoring commands' hourglass and pending window messages in the running
// program.
#include "IScoreFeedback.h"

class TQtScoreFeedback : public IScoreFeedback {
public:
  void BeginBusy() override;
  void EndBusy() override;
  void ProcessMessages() override;
};
