#pragma once
// Text written into a printed field (the student's name, the test name):
// cut to the field's width at whole characters as a reader sees them, so
// that accents and joined letters stay with their base, and shown as far as
// the installed fonts allow.
#include "TReportDoc.h"

#include <string>

// What a field shows of a text.
struct TFieldText {
  std::string Text;
  // false when some character shown could not be printed as itself
  bool Complete = true;
};

// The text in the font, or its longest beginning that fits `width` inches
// together with a closing ellipsis (spaces before it dropped; empty when not
// even that fits). A character that no installed font has a glyph for is
// shown as a white square, one for each character as a reader sees it: a
// printer would otherwise draw an empty or a solid box of its own choosing.
TFieldText FitToField(const TFont &font, const std::string &text, double width);

// The square that stands for a character no installed font can show.
inline constexpr const char *UnshownCharacter = "\xE2\x96\xA1"; // U+25A1
