#pragma once
// Names of scanned pages: "Ov" + the local date and time of saving to the
// millisecond + ".tif" (Ov20240131142501123.tif), so that names sort in
// scanning order. A camera's photos take the same names ending ".jpg".
//
// A feeder can deliver two pages within one millisecond, and a clock can be
// set back: a name that is not later than the last one given, or that is
// already taken in the folder, moves on by one millisecond until it is both.
// Names are therefore strictly increasing and never overwrite a page.
#include "LocalClock.h"

#include <functional>
#include <optional>
#include <string>

inline const std::string kScanFilePrefix = "Ov";

// "20240131142501123": year, month, day, hour, minute, second, milliseconds.
std::string ScanStamp(const TLocalTime &time);
// The same moment one millisecond later.
TLocalTime NextMillisecond(const TLocalTime &time);

class TScanFileNamer {
public:
  // The path of a new page file in `folder` (ending with a separator). The
  // file is created empty, so nobody else takes the name; raises EUserError
  // naming the folder when it cannot take files.
  std::string Reserve(const std::string &folder, const std::string &extension = ".tif");
  // A new page file written by `write` under the next reserved name, which
  // is given back (its file removed) when writing fails; returns its path.
  std::string Write(const std::string &folder, const std::string &extension,
                    const std::function<void(const std::string &path)> &write);

private:
  std::optional<TLocalTime> FLast; // the moment of the last name given
};
