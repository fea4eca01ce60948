/*
 * Sets up the print-form reader from the diagnostic window's field texts and reads every page of
 * an image with it.
 */
#include "uReadGraphic.h"

#include "TextNumbers.h"

#include <limits>

namespace {
int WholeOr(const std::string &text, int fallback) {
  const int64_t v = TextToInt64(text, fallback);
  // A number outside int's range is treated as not a number and takes the fallback.
  return v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max() ? fallback : int(v);
}
} // namespace

void SetUpReader(uFPImageScore::TImageScore &score, const TReadGraphicFields &fields) {
  score.SetDigits(WholeOr(fields.Digits, 4));
  score.SetQuestions(WholeOr(fields.Questions, 110));
  score.SetAMThreshold(TextToFloat(fields.AMThreshold, 33));
  score.SetPageWidth(TextToFloat(fields.PageWidth, 8.5));
  score.SetRMThreshold(TextToFloat(fields.RMThreshold, 95));
}

std::string ReadGraphicText(const TImagePages &image, const TReadGraphicFields &fields) {
  uFPImageScore::TImageScore score;
  SetUpReader(score, fields);
  score.Recognise(image);
  return score.AllPagesText();
}
