/*
 * Converts text lines to and from the hex form of the exchange files. StringToHex and WriteHexFile
 * encode; SplitFileLines and HexToString decode. The Read functions pass a file's bytes through
 * DecodeHexLines, loading the whole file into one string before splitting it.
 */
#include "uHexLines.h"

#include "EUserError.h"
#include "SafeFile.h"

#include <fstream>
#include <sstream>

namespace {
// Gives the value 0..15 of a hex digit of either case, or -1 so that decoding stops at the first
// bad pair.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}
} // namespace

std::string StringToHex(const std::string &text) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() * 2);
  for (unsigned char c : text) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

std::string HexToString(const std::string &text, int count) {
  if (count <= 0) return "";
  std::string out(static_cast<size_t>(count), '\0');
  // Stops at count bytes or when no full pair is left, so "4142" with count 3 decodes two bytes
  // and keeps one zero character.
  for (size_t i = 0; i < out.size() && 2 * i + 1 < text.size(); ++i) {
    int hi = HexDigit(text[2 * i]), lo = HexDigit(text[2 * i + 1]);
    if (hi < 0 || lo < 0) break;
    out[i] = static_cast<char>(hi * 16 + lo);
  }
  return out;
}

std::vector<std::string> SplitFileLines(const std::string &content) {
  std::vector<std::string> lines;
  std::string line;
  for (size_t i = 0; i < content.size(); ++i) {
    char c = content[i];
    if (c != '\r' && c != '\n') {
      line += c;
      continue;
    }
    // A CR directly followed by LF counts as one break, while a lone CR or LF also ends a line, so
    // an empty line between two breaks is kept.
    if (c == '\r' && i + 1 < content.size() && content[i + 1] == '\n') ++i;
    lines.push_back(std::move(line));
    line.clear();
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

std::vector<std::string> DecodeHexLines(const std::string &content) {
  std::vector<std::string> lines = SplitFileLines(content);
  // Taking half the line length as the count drops an odd last digit.
  for (auto &line : lines) line = HexToString(line, static_cast<int>(line.size() / 2));
  return lines;
}

std::string DecodeHexText(const std::string &content) {
  std::string text;
  for (const auto &line : DecodeHexLines(content)) text += line + "\r\n";
  return text;
}

std::string ReadFileBytes(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw EUserError("Cannot open the file \"" + path + "\".");
  std::ostringstream buf;
  buf << in.rdbuf();
  if (in.bad()) throw EUserError("Cannot read the file \"" + path + "\".");
  return buf.str();
}

std::vector<std::string> ReadHexFileLines(const std::string &path) { return DecodeHexLines(ReadFileBytes(path)); }

std::string ReadHexFileText(const std::string &path) { return DecodeHexText(ReadFileBytes(path)); }

void WriteHexFile(const std::string &path, const std::vector<std::string> &lines) {
  TSafeFile file(path);
  std::string block;
  for (const auto &line : lines) {
    block += StringToHex(line);
    block += "\r\n";
    // The block is written whenever it reaches 64 KiB, so the whole encoded text is never held at
    // once.
    if (block.size() >= 64 * 1024) file.Write(block), block.clear();
  }
  file.Write(block);
  file.Commit();
}
