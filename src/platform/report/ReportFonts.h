#pragma once
// Fonts of report descriptions as the renderers draw them, and their sizes
// in inches. Arial is drawn with its metric twin where Arial itself is not
// installed, so that widths and line breaks come out as designed.
#include "TReportDoc.h"

#include <QFont>
#include <string>

QFont ReportQFont(const TFont &font);

// Width of the text in the font, in inches.
double ReportTextWidth(const TFont &font, const std::string &text);
// Height of one line of the font (ascent, descent and leading), in inches.
double ReportLineHeight(const TFont &font);
// Distance from the top of a line to its baseline, in inches.
double ReportAscent(const TFont &font);

// The text in the font, or a smaller one down to 70 % of its size, that fits
// the width; a text too long even then is cut and ends in an ellipsis.
TTextSpan FitText(const TFont &font, const std::string &text, double width);
