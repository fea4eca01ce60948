#pragma once
// The trace log TZLog: an optional diagnostic file "OVUSR.LOG" in the program
// folder, one time-stamped line per button press or milestone. It exists only
// when the program was started with the trace switch; everything else writes
// through TraceWrite and never asks whether it is open.
#include "EUserError.h"

#include <functional>
#include <string>
#include <vector>

// The log file could not be created or written.
class EZLogError : public EUserError {
public:
  using EUserError::EUserError;
};

class TZLog {
public:
  // Creates the file anew, replacing an older one; raises EZLogError. Only an
  // ordinary file is written: a FIFO, a device, a folder or a symbolic link
  // of that name is refused at once, without waiting for a reader.
  explicit TZLog(const std::string &path);
  ~TZLog();
  TZLog(const TZLog &) = delete;
  TZLog &operator=(const TZLog &) = delete;
  // Appends "date time : message" and hands it to the system at once, so the
  // log survives an abnormal end; raises EZLogError on a failed write.
  void Write(const std::string &message);
  const std::string &Path() const { return FPath; }

private:
  std::string FPath;
  int FFd = -1;
};

// The trace switch: the first argument, upper-cased, is "TRACE", or is
// "TRACE" after its first character (a leading slash or minus sign).
bool IsTraceSwitch(const std::string &firstArgument);

// At program start, with the arguments after the program's name: opens the
// process-wide log in the program folder when the switch is given and makes
// it the trace sink. Returns whether the log is open. A write that fails
// later (a full disk, a file that cannot be written) closes the log, stops
// tracing and tells the failure notice once; the program goes on.
bool ZLogStart(const std::vector<std::string> &arguments);
// Who hears that the log failed: the program shows a message box; without a
// notice the message goes to stderr. Must not throw.
void SetZLogFailureNotice(std::function<void(const std::string &message)> notice);
// At program end: closes the log; later writes are dropped.
void ZLogStop();
// The open log, or null.
TZLog *ZLog();

inline constexpr const char *kZLogFileName = "OVUSR.LOG";
