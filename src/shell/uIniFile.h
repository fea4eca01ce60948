#pragma once
// An initialisation file: sections in square brackets, one key=value line per
// key. One object is one access: the file is read when it is made and written
// whole by Save, so nothing is kept between accesses. Section and key names
// compare without regard to case; values are read trimmed. Lines of other
// sections and keys are kept as they were; lines are written with CR LF.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A settings file is a few hundred bytes; a larger one is not read.
inline constexpr size_t kIniSizeLimit = 1024 * 1024;

class TIniFile {
public:
  // A missing or unreadable file reads as empty; one that exists but cannot
  // be read is never written over (Save raises instead). Only an ordinary
  // file of at most kIniSizeLimit bytes is read: a FIFO, a device or a
  // folder in its place, or a larger file, counts as unreadable.
  explicit TIniFile(std::string path);

  std::optional<std::string> Value(const std::string &section, const std::string &key) const;
  std::string ReadString(const std::string &section, const std::string &key, const std::string &fallback) const;
  // True for any integer but 0; the fallback when the value is not an integer.
  bool ReadBool(const std::string &section, const std::string &key, bool fallback) const;
  // The fallback when the value is empty or not a number (the point is the
  // decimal separator).
  double ReadFloat(const std::string &section, const std::string &key, double fallback) const;
  int64_t ReadInteger(const std::string &section, const std::string &key, int64_t fallback) const;

  // Line breaks in a value would split it into other keys: they become blanks.
  void WriteString(const std::string &section, const std::string &key, const std::string &value);
  void WriteBool(const std::string &section, const std::string &key, bool value);    // 1 or 0
  void WriteFloat(const std::string &section, const std::string &key, double value); // shortest text
  void WriteInteger(const std::string &section, const std::string &key, int64_t value);

  // Writes the file (creating it); raises EUserError naming the file and the
  // reason when it cannot be written, is marked read-only, or could not be
  // read. The old file stays whole until the new one is complete (a unique
  // temporary file renamed over it); a symbolic link is written through to
  // its target and stays a link.
  void Save() const;

private:
  int FindSection(const std::string &section) const; // line index of the header, -1 when none
  int FindKey(int sectionLine, const std::string &key) const;

  std::string FPath;
  std::vector<std::string> FLines;
  std::optional<std::string> FReadError; // why an existing file could not be read
};
