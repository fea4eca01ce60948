#include "uLogFileOv.h"

#include "uEdition.h"

#include "ProgramFolder.h"
#include "SafeFile.h"
#include "TraceLog.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <iomanip>
#include <iostream>
#include <locale>
#include <memory>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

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

[[noreturn]] void CannotCreate(const std::string &path, const std::string &reason) {
  throw EZLogError("Cannot create file \"" + path + "\". " + reason + ".");
}
} // namespace

TZLog::TZLog(const std::string &path) : FPath(path) {
  // A device, FIFO, folder or symbolic link of the log's name is refused.
  try {
    CheckWriteTarget(path);
  } catch (const EUserError &e) {
    throw EZLogError(e.what());
  }
  // Never waits: a FIFO put in place meanwhile fails without a reader and is
  // refused below with one; a link put in place is not followed.
  FFd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0644);
  if (FFd < 0) CannotCreate(path, std::strerror(errno));
  const auto fail = [this](const std::string &reason) {
    ::close(FFd);
    FFd = -1;
    CannotCreate(FPath, reason);
  };
  struct stat st {};
  if (::fstat(FFd, &st) != 0) fail(std::strerror(errno));
  if (!S_ISREG(st.st_mode)) fail("It is not an ordinary file");
  if (::ftruncate(FFd, 0) != 0) fail(std::strerror(errno));
}

TZLog::~TZLog() {
  if (FFd >= 0) ::close(FFd);
}

void TZLog::Write(const std::string &message) {
  const std::string line = TimeStamp() + " : " + message + "\r\n";
  for (size_t done = 0; done < line.size();) {
    const ssize_t n = ::write(FFd, line.data() + done, line.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throw EZLogError("Cannot write to file \"" + FPath + "\". " + std::strerror(n < 0 ? errno : EIO) + ".");
    done += static_cast<size_t>(n);
  }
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
