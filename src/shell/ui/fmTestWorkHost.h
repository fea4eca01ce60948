#pragma once
// IWizardHost: what a page of the test wizard needs from the window around
// it. The pages know only this; the window knows its pages.
#include "uTestWork.h"

#include <functional>

class IWizardHost {
public:
  virtual ~IWizardHost() = default;
  virtual TTestWork &Logic() = 0;
  // Runs one handler the way a button does: controls in, guarded handler,
  // state out, and the window closed when the handler closed the wizard.
  virtual void Run(const std::function<void()> &handler) = 0;
  // A grid's cell edit: controls in, then the guarded edit; the state is
  // shown by EditDone once the grid has committed the cell.
  virtual void RunEdit(const std::function<void()> &edit) = 0;
  virtual void EditDone() = 0;
  // True while the window writes the state into the controls: the change
  // signals this raises are not the teacher's.
  virtual bool Showing() const = 0;
  virtual void About() = 0;
};
