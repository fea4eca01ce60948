#include "uLogFileOv.h"

#include "uEdition.h"

#include "ProgramFolder.h"
#include "TraceLog.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <iomanip>
#include <iostream>
#include <locale>
#include <memory>
#include <sstream>

namespace {
std::unique_ptr<TZLog> &TheLog() {
  static std::unique_ptr<TZLog> log;
  return log;
}

std::function<void(const std::string &)> &FailureNotice() {
  static std::function<void(const std::string &)> notice;
  return notice;
}

// Trace lines are written from destructors and from every handler: a failed
// write must never end the program, so the log closes itself and says so once.
void StopAfterFailure(const std::string &reason) {
  ZLogStop();
  const std::string message = reason + "\r\nThe trace log is closed; the program goes on without it.";
  try {
    if (FailureNotice())
      FailureNotice()(message);
    else
      std::cerr << message << "\n";
  } catch (...) {
  }
}

// The user's locale for the time stamp, or the classic one when the
// environment names a locale this system does not have.
std::locale UserLocale() {
  try {
    return std::locale("");
  } catch (const std::runtime_error &) {
    return std::locale::classic();
  }
}

// Short date, then long time, as the user's locale writes them.
std::string TimeStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  std::ostringstream out;
  out.imbue(UserLocale());
  out << std::put_time(&local, "%x %X");
  return out.str();
}
} // namespace

TZLog::TZLog(const std::string &path) : FPath(path), FFile(path, std::ios::binary | std::ios::trunc) {
  if (!FFile) throw EZLogError("Cannot create file \"" + path + "\". " + std::strerror(errno) + ".");
}

void TZLog::Write(const std::string &message) {
  FFile << TimeStamp() << " : " << message << "\r\n";
  FFile.flush();
  if (!FFile) throw EZLogError("Cannot write to file \"" + FPath + "\". " + std::strerror(errno) + ".");
}

bool IsTraceSwitch(const std::string &firstArgument) { return ParseSwitches(firstArgument).TraceLog; }

bool ZLogStart(const std::vector<std::string> &arguments) {
  if (arguments.empty() || !IsTraceSwitch(arguments.front())) return false;
  TheLog() = std::make_unique<TZLog>(ProgramFolderFile(kZLogFileName));
  SetTraceSink([](const std::string &message) {
    if (!TheLog()) return;
    try {
      TheLog()->Write(message);
    } catch (const EZLogError &e) {
      StopAfterFailure(e.what());
    }
  });
  return true;
}

void SetZLogFailureNotice(std::function<void(const std::string &)> notice) { FailureNotice() = std::move(notice); }

void ZLogStop() {
  SetTraceSink(nullptr);
  TheLog().reset();
}

TZLog *ZLog() { return TheLog().get(); }
