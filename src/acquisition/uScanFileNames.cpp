/*
 * Gives out file names stamped with the local time to the millisecond, never repeating one within
 * a namer. Reserve starts from the clock, moves past the last stamp it gave, and claims each
 * candidate by creating it exclusively, stepping one millisecond while the name exists. Write
 * reserves a name, lets the caller fill the file, and deletes the reserved file again if the
 * caller throws.
 */
#include "uScanFileNames.h"

#include "EUserError.h"
#include "TraceLog.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

std::string ScanStamp(const TLocalTime &t) {
  char text[32];
  // Fixed field widths make string order equal time order, which Reserve relies on when it
  // compares stamps as strings.
  std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d%02d%03d", t.Year, t.Month, t.Day, t.Hour, t.Minute, t.Second,
                t.Millisecond);
  return text;
}

TLocalTime NextMillisecond(const TLocalTime &t) {
  if (t.Millisecond < 999) {
    TLocalTime next = t;
    ++next.Millisecond;
    return next;
  }
  // Calendar arithmetic without time zones: only the carry matters here.
  std::tm tm{};
  tm.tm_year = t.Year - 1900, tm.tm_mon = t.Month - 1, tm.tm_mday = t.Day;
  tm.tm_hour = t.Hour, tm.tm_min = t.Minute, tm.tm_sec = t.Second + 1;
  const std::time_t seconds = timegm(&tm);
  std::tm n{};
  gmtime_r(&seconds, &n);
  return {n.tm_year + 1900, n.tm_mon + 1, n.tm_mday, n.tm_hour, n.tm_min, n.tm_sec, 0};
}

std::string TScanFileNamer::Reserve(const std::string &folder, const std::string &extension) {
  TLocalTime time = LocalNow();
  if (FLast && ScanStamp(time) <= ScanStamp(*FLast)) time = NextMillisecond(*FLast);
  for (;;) {
    const std::string path = folder + kScanFilePrefix + ScanStamp(time) + extension;
    // O_EXCL makes creation fail with EEXIST when the name is taken, so checking and claiming
    // happen in one step.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      ::close(fd);
      FLast = time;
      return path;
    }
    if (errno != EEXIST)
      throw EUserError("Cannot save scanned pages in the folder \"" + folder + "\": " + std::strerror(errno) + ".");
    time = NextMillisecond(time);
  }
}

std::string TScanFileNamer::Write(const std::string &folder, const std::string &extension,
                                  const std::function<void(const std::string &path)> &write) {
  const std::string path = Reserve(folder, extension);
  TraceWrite("SaveFile: " + path);
  try {
    write(path);
  } catch (...) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
    throw;
  }
  return path;
}
