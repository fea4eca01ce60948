#pragma once
// What a scoring command shows while it works: the hourglass cursor, and the
// window messages it lets through between sheets. The program's windows put
// the real cursor and event loop behind it; headless runs use TNoFeedback.
class IScoreFeedback {
public:
  virtual ~IScoreFeedback() = default;
  virtual void BeginBusy() = 0; // hourglass on, the current cursor remembered
  virtual void EndBusy() = 0;   // the remembered cursor back
  virtual void ProcessMessages() = 0;
  // A run over several sheets (a folder, a multi-page file or PDF) reports after
  // each sheet: `done` scored of the `total` known so far. False asks the run
  // to stop there; what was scored stays.
  virtual bool SheetScored(int done, int total) {
    (void)done, (void)total;
    return true;
  }
};

class TNoFeedback : public IScoreFeedback {
public:
  void BeginBusy() override {}
  void EndBusy() override {}
  void ProcessMessages() override {}
};

// Hourglass for a scope: the cursor comes back also when an error ends it.
class TBusyScope {
public:
  explicit TBusyScope(IScoreFeedback &feedback) : FFeedback(feedback) { FFeedback.BeginBusy(); }
  ~TBusyScope() { FFeedback.EndBusy(); }
  TBusyScope(const TBusyScope &) = delete;
  TBusyScope &operator=(const TBusyScope &) = delete;

private:
  IScoreFeedback &FFeedback;
};
