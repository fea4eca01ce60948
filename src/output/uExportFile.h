#pragma once
// An export file written in one pass: one line per call ending in CR LF,
// bytes written as held. The lines go to a temporary file beside the target,
// which replaces the old file only at Close; a file that cannot be created
// or written ends the export with the user's message and leaves the old file
// as it was. An export abandoned before Close leaves nothing behind.
#include "SafeFile.h"

#include <string>

class TExportFile {
public:
  explicit TExportFile(const std::string &path);
  void WriteLine(const std::string &text);
  void Close();

private:
  TBufferedSafeFile FFile;
};
