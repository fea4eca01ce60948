#pragma once
// "Read Graphic" of the sheet generator's diagnostic mode: a printed sheet
// read back with the print-form reader, set from the window's fields.
#include "uFPImageScore.h"

#include <string>

// The texts of the diagnostic fields as typed.
struct TReadGraphicFields {
  std::string Digits = "4", Questions = "110", AMThreshold = "22", RMThreshold = "80", PageWidth = "8.5";
};

// The reader's settings from the fields; a field that is not a number takes
// its default: 4 digits, 110 questions, 33 % for answer marks, 95 % for
// reference marks, 8.5 inches.
void SetUpReader(uFPImageScore::TImageScore &score, const TReadGraphicFields &fields);

// Every page's text ("S", the rows' characters last row first, "E", CR LF);
// raises the reader's error when the image cannot be read.
std::string ReadGraphicText(const TImagePages &image, const TReadGraphicFields &fields);
