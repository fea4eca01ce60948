#include "uIniFile.h"

#include "EUserError.h"
#include "TextCase.h"
#include "TextNumbers.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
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
  std::ifstream in(FPath, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    FLines.push_back(line);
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

void TIniFile::Save() const {
  namespace fs = std::filesystem;
  const std::string temporary = FPath + ".part" + std::to_string(::getpid());
  std::string text;
  for (const std::string &line : FLines) text += line + "\r\n";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (out) out << text;
    if (!out || !out.flush()) {
      const std::string reason = std::strerror(errno);
      std::error_code ec;
      fs::remove(temporary, ec);
      throw EUserError("Cannot write the settings file \"" + FPath + "\": " + reason + ".");
    }
  }
  std::error_code ec;
  fs::rename(temporary, FPath, ec);
  if (ec) {
    fs::remove(temporary, ec);
    throw EUserError("Cannot write the settings file \"" + FPath + "\": " + ec.message() + ".");
  }
}
