#pragma once
// An export file written in one pass: created or truncated, one line per
// call ending in CR LF, bytes written as held. A file that cannot be created
// or written ends the export with the user's message; lines already written
// stay in the file.
#include <fstream>
#include <string>

class TExportFile {
public:
  explicit TExportFile(const std::string &path);
  void WriteLine(const std::string &text);
  void Close();

private:
  void Fail(const char *what) const;
  std::string FPath;
  std::ofstream FOut;
};
