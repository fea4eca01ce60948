/*
 * Pads or cuts a text to exactly `width` characters; a width of zero or less gives an empty text.
 */
#include "Padding.h"

std::string PadLeft(const std::string &text, int width, char fill) {
  if (width <= 0) return "";
  size_t w = static_cast<size_t>(width);
  // For example, "42" at width 5 with '0' gives "00042", and "123456" at width 4 gives "1234".
  std::string out(text.size() < w ? w - text.size() : 0, fill);
  return out + text.substr(0, w);
}

std::string PadRight(const std::string &text, int width, char fill) {
  if (width <= 0) return "";
  size_t w = static_cast<size_t>(width);
  return text.substr(0, w) + std::string(text.size() < w ? w - text.size() : 0, fill);
}
