/*
 * Checks UTF-8 by walking the length of each sequence, and turns Windows-1252 bytes into UTF-8 as
 * Latin-1 plus a table for 0x80 to 0x9F. Utf8OrWindows1252 picks between the two by validity.
 * FirstCharacters reuses SequenceLength so it cuts only between whole characters.
 */
#include "TextEncoding.h"

namespace {
// Length of the valid UTF-8 sequence starting at i, or 0 when there is none
// (overlong forms, surrogates and code points above U+10FFFF are invalid).
size_t SequenceLength(const std::string &s, size_t i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = byte(i);
  if (c < 0x80) return 1;
  size_t n = 0;
  unsigned char low = 0x80, high = 0xBF;
  // Lead bytes C0 and C1 could only start overlong forms. After E0 the second byte must be A0 or
  // more (overlong), after ED at most 9F (surrogates), after F0 at least 90, and after F4 at most
  // 8F (above U+10FFFF).
  if (c >= 0xC2 && c <= 0xDF)
    n = 2;
  else if (c >= 0xE0 && c <= 0xEF)
    n = 3, low = c == 0xE0 ? 0xA0 : 0x80, high = c == 0xED ? 0x9F : 0xBF;
  else if (c >= 0xF0 && c <= 0xF4)
    n = 4, low = c == 0xF0 ? 0x90 : 0x80, high = c == 0xF4 ? 0x8F : 0xBF;
  else
    return 0;
  // A sequence cut off by the end of the text is invalid.
  if (i + n > s.size()) return 0;
  if (byte(i + 1) < low || byte(i + 1) > high) return 0;
  // The third and fourth bytes must be plain continuation bytes, 80 to BF.
  for (size_t k = 2; k < n; ++k)
    if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
  return n;
}

// Writes at most three bytes, which covers every value passed here: single bytes and table
// entries, all below 0x10000.
void AppendUtf8(std::string &out, unsigned code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    // Example: 0xE9 gives 0xC0|3 = 0xC3, then 0x80|0x29 = 0xA9.
    out += static_cast<char>(0xC0 | code >> 6);
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | code >> 12);
    out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// Code points of the bytes 0x80 to 0x9F; the rest of the page is Latin-1.
const unsigned short Cp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};
} // namespace

bool IsValidUtf8(const std::string &bytes) {
  for (size_t i = 0; i < bytes.size();) {
    const size_t n = SequenceLength(bytes, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

std::string Windows1252ToUtf8(const std::string &bytes) {
  std::string out;
  // Only a hint: a byte such as 0x80 becomes three bytes, and the string grows past the
  // reservation when needed.
  out.reserve(bytes.size() * 2);
  for (char ch : bytes) {
    const unsigned char c = static_cast<unsigned char>(ch);
    // Byte 0x80 maps to the table's first entry. Bytes from 0xA0 up are already their own code
    // points.
    AppendUtf8(out, c >= 0x80 && c < 0xA0 ? Cp1252High[c - 0x80] : c);
  }
  return out;
}

std::string Utf8OrWindows1252(const std::string &bytes) {
  if (!IsValidUtf8(bytes)) return Windows1252ToUtf8(bytes);
  // The byte-order mark is removed only from valid UTF-8. On a text shorter than three bytes the
  // compare fails, so the text is kept.
  return bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? bytes.substr(3) : bytes;
}

std::string FirstCharacters(const std::string &text, size_t count) {
  // Invalid text is cut by bytes.
  if (!IsValidUtf8(text)) return text.substr(0, count);
  size_t i = 0;
  // Example: "é1" with count 1 steps over the 2-byte "é", so i=2 and the result is "é".
  for (size_t chars = 0; i < text.size() && chars < count; ++chars) i += SequenceLength(text, i);
  return text.substr(0, i);
}
