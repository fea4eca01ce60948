/*
 * Rewrites text so that control characters print as \xNN escapes. Printable copies a well-formed
 * UTF-8 sequence of two to four bytes whole, or escapes each of its bytes when it encodes U+0080
 * to U+009F. Every other byte is handled alone, and the message flag decides whether line ends and
 * tabs stay and whether a backslash is doubled.
 */
#include "CliText.h"

namespace {
void Escape(std::string &out, unsigned char c) {
  static const char digits[] = "0123456789ABCDEF";
  out += "\\x";
  out += digits[c >> 4];
  out += digits[c & 15];
}

// This single-byte test reads 0x80 to 0x9F as Latin-1 controls; it is reached only for bytes that
// start no valid UTF-8 sequence.
bool Control(unsigned char c) { return c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F); }

// The length of the UTF-8 character starting at i, 0 when none starts there.
size_t Utf8Length(const std::string &text, size_t i, unsigned &codePoint) {
  const unsigned char lead = static_cast<unsigned char>(text[i]);
  // For example, 0xC3 gives 2 and 0xE2 gives 3; 0xC0, 0xC1 and continuation bytes give 0 and fall
  // to the single-byte path.
  const size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 && lead < 0xE0 ? 2 : 0;
  if (length == 0 || lead > 0xF4 || i + length > text.size()) return 0;
  // The mask 0x7F >> length keeps the payload bits: for length 2 it is 0x1F, so 0xC2 0x85 gives
  // 2<<6|5 = 0x85, which is then escaped as \xC2\x85.
  codePoint = lead & (0x7F >> length);
  for (size_t k = 1; k < length; ++k) {
    const unsigned char c = static_cast<unsigned char>(text[i + k]);
    if ((c & 0xC0) != 0x80) return 0;
    codePoint = codePoint << 6 | (c & 0x3F);
  }
  return length;
}
} // namespace

namespace {
std::string Printable(const std::string &text, bool message) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    unsigned codePoint = 0;
    if (const size_t length = Utf8Length(text, i, codePoint)) {
      const bool control = codePoint >= 0x80 && codePoint <= 0x9F;
      for (size_t k = 0; k < length; ++k)
        control ? Escape(out, static_cast<unsigned char>(text[i + k])) : void(out += text[i + k]);
      i += length;
      continue;
    }
    if (c == '\\' && !message)
      out += "\\\\";
    else if (message && (c == '\r' || c == '\n' || c == '\t'))
      out += static_cast<char>(c);
    else if (Control(c))
      Escape(out, c);
    else
      out += static_cast<char>(c);
    ++i;
  }
  return out;
}
} // namespace

std::string PrintableText(const std::string &text) { return Printable(text, false); }

std::string PrintableMessage(const std::string &text) { return Printable(text, true); }
