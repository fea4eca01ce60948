#include "uIniFile.h"

#include "EUserError.h"
#include "RegularFile.h"
#include "SafeFile.h"
#include "TextCase.h"
#include "TextNumbers.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Values and names are trimmed of blanks and tabs only.
const char *const kIniBlanks = " \t";

bool IsSectionHeader(const std::string &line) {
  const std::string t = Trim(line, kIniBlanks);
  return t.size() >= 2 && t.front() == '[' && t.find(']') != std::string::npos;
}

std::string SectionName(const std::string &line) {
  const std::string t = Trim(line, kIniBlanks);
  return Trim(t.substr(1, t.find(']') - 1), kIniBlanks);
}

// The key of a "key=value" line, or nullopt for comments and other lines.
std::optional<std::string> LineKey(const std::string &line) {
  const std::string t = Trim(line, kIniBlanks);
  if (t.empty() || t[0] == ';') return std::nullopt;
  const size_t eq = t.find('=');
  if (eq == std::string::npos) return std::nullopt;
  return Trim(t.substr(0, eq), kIniBlanks);
}

std::optional<int64_t> IntegerText(const std::string &text) {
  const int64_t a = TextToInt64(text, 0), b = TextToInt64(text, 1);
  if (a != b) return std::nullopt; // the fallback came back: not an integer
  return a;
}
} // namespace

TIniFile::TIniFile(std::string path) : FPath(std::move(path)) {
  std::string text;
  try {
    text = ReadRegularFile(FPath, kIniSizeLimit);
  } catch (const EFileReadError &e) {
    // A missing file (or a link to one) is an empty one; anything else that
    // cannot be read is a file we know nothing about.
    if (e.Error() != ENOENT) FReadError = e.Reason();
    return;
  }
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    FLines.push_back(std::move(line));
    start = end + 1;
  }
}

int TIniFile::FindSection(const std::string &section) const {
  for (size_t i = 0; i < FLines.size(); ++i)
    if (IsSectionHeader(FLines[i]) && SameText(SectionName(FLines[i]), section)) return int(i);
  return -1;
}

int TIniFile::FindKey(int sectionLine, const std::string &key) const {
  for (size_t i = sectionLine + 1; i < FLines.size() && !IsSectionHeader(FLines[i]); ++i) {
    std::optional<std::string> k = LineKey(FLines[i]);
    if (k && SameText(*k, key)) return int(i);
  }
  return -1;
}

std::optional<std::string> TIniFile::Value(const std::string &section, const std::string &key) const {
  const int s = FindSection(section);
  const int k = s < 0 ? -1 : FindKey(s, key);
  if (k < 0) return std::nullopt;
  return Trim(FLines[k].substr(FLines[k].find('=') + 1), kIniBlanks);
}

std::string TIniFile::ReadString(const std::string &section, const std::string &key,
                                 const std::string &fallback) const {
  return Value(section, key).value_or(fallback);
}

bool TIniFile::ReadBool(const std::string &section, const std::string &key, bool fallback) const {
  std::optional<std::string> text = Value(section, key);
  std::optional<int64_t> n = text ? IntegerText(*text) : std::nullopt;
  return n ? *n != 0 : fallback;
}

double TIniFile::ReadFloat(const std::string &section, const std::string &key, double fallback) const {
  std::optional<std::string> text = Value(section, key);
  return text ? TextToFloat(*text, fallback) : fallback;
}

int64_t TIniFile::ReadInteger(const std::string &section, const std::string &key, int64_t fallback) const {
  std::optional<std::string> text = Value(section, key);
  std::optional<int64_t> n = text ? IntegerText(*text) : std::nullopt;
  return n.value_or(fallback);
}

void TIniFile::WriteString(const std::string &section, const std::string &key, const std::string &value) {
  std::string clean = value;
  for (char &c : clean)
    if (c == '\r' || c == '\n') c = ' ';
  const std::string line = key + "=" + clean;
  int s = FindSection(section);
  if (s < 0) {
    FLines.push_back("[" + section + "]");
    FLines.push_back(line);
    return;
  }
  const int k = FindKey(s, key);
  if (k >= 0) {
    FLines[k] = line;
    return;
  }
  // After the section's last key, before any blank lines that end it.
  size_t at = s + 1;
  for (size_t i = s + 1; i < FLines.size() && !IsSectionHeader(FLines[i]); ++i)
    if (!Trim(FLines[i], kIniBlanks).empty()) at = i + 1;
  FLines.insert(FLines.begin() + at, line);
}

void TIniFile::WriteBool(const std::string &section, const std::string &key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

void TIniFile::WriteFloat(const std::string &section, const std::string &key, double value) {
  WriteString(section, key, FloatToText(value));
}

void TIniFile::WriteInteger(const std::string &section, const std::string &key, int64_t value) {
  WriteString(section, key, std::to_string(value));
}

namespace {
namespace fs = std::filesystem;

// The file a path names, following symbolic links (relative ones from the
// link's folder), so that writing replaces the target and keeps the link.
fs::path LinkTarget(const fs::path &path) {
  fs::path p = path;
  std::error_code ec;
  for (int hops = 0; hops < 40 && fs::is_symlink(fs::symlink_status(p, ec)); ++hops) {
    const fs::path next = fs::read_symlink(p, ec);
    if (ec) break;
    p = next.is_absolute() ? next : p.parent_path() / next;
  }
  return p;
}

// Read-only by its permissions, also for a user whom the system lets write
// anyway: the owner marked it so.
bool IsReadOnly(const fs::path &path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return false;
  return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(path.c_str(), W_OK) != 0;
}
} // namespace

void TIniFile::Save() const {
  const auto cannotWrite = [this](const std::string &reason) {
    return EUserError("Cannot write the settings file \"" + FPath + "\": " + reason + ".");
  };
  // What could not be read cannot be merged with: writing would wipe it.
  if (FReadError) throw cannotWrite("it could not be read (" + *FReadError + ") and was left as it is");
  const fs::path target = LinkTarget(FPath);
  std::error_code ec;
  const bool exists = fs::exists(target, ec);
  if (exists && IsReadOnly(target)) throw cannotWrite(std::strerror(EACCES));
  std::string text;
  for (const std::string &line : FLines) text += line + "\r\n";
  // A unique temporary file beside the target, renamed over it when whole;
  // the new file keeps the old one's permissions.
  WriteFileSafely(target.string(), text);
}
