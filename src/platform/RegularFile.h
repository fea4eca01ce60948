#pragma once
// Reading a small file the program keeps its choices or lists in (the
// settings, a student names file, a group settings file). Only an ordinary
// file is read: a FIFO in its place would hold the program before any window
// opens, a device may never end, and a runaway file would fill the memory,
// so nothing else is opened, the open never waits, and the size is capped.
#include "EUserError.h"

#include <cstddef>
#include <string>

// "Cannot read the file "PATH": REASON."
class EFileReadError : public EUserError {
public:
  EFileReadError(std::string path, int error, std::string reason);
  const std::string &Path() const { return FPath; }
  // The system's error number; 0 when the file is refused for what it is.
  int Error() const { return FError; }
  // The system's reason, "it is a folder", "it is not an ordinary file" or
  // "it is larger than N MB".
  const std::string &Reason() const { return FReason; }

private:
  std::string FPath;
  int FError;
  std::string FReason;
};

// The whole file, read byte for byte; throws EFileReadError when it is
// missing or cannot be read, is no ordinary file (after following links) or
// holds more than `limit` bytes.
std::string ReadRegularFile(const std::string &path, size_t limit);

// A byte count as a message gives it: "1 MB", "16 KB", "300 bytes".
std::string SizeText(size_t bytes);
