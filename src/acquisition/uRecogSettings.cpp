/*
 * Converts the session's three recognition numbers into dialog texts and back, and runs the
 * settings dialog until it is cancelled or gives a usable page width. RecognitionSettingsCommand
 * fills the dialog from RecogSettingsTexts and passes each result to ApplyRecogSettingsTexts. That
 * function writes the session only after the width passes PageWidthUsable; a rejected result
 * brings a warning and reopens the dialog with the same texts.
 */
#include "uRecogSettings.h"

#include "TestSession.h"
#include "TextNumbers.h"

#include <cmath>

namespace {
std::string Shortest(double x) { return FormatGeneral(x, 15); }

} // namespace

double RecogNumber(const std::string &text, double fallback) {
  // Written out in digits: "nan" and "inf" are words, whatever the number
  // reader makes of them.
  if (text.find_first_not_of("0123456789.+-eE \t") != std::string::npos) return fallback;
  const double v = TextToFloat(text, fallback);
  return std::isfinite(v) ? v : fallback;
}

TRecogSettingsTexts RecogSettingsTexts(const TestSession &session) {
  return {Shortest(session.AMThreshold), Shortest(session.RMThreshold), Shortest(session.PageWidth)};
}

bool PageWidthUsable(double inches) { return inches >= kLeastPageWidth && inches <= kMostPageWidth; }

bool ApplyRecogSettingsTexts(TestSession &session, const TRecogSettingsTexts &texts) {
  const double width = RecogNumber(texts.PageWidth, kPageWidthFallback);
  // The width is checked before anything is written, so a rejected result leaves all three session
  // values unchanged.
  if (!PageWidthUsable(width)) return false;
  session.PageWidth = width;
  session.AMThreshold = RecogNumber(texts.AMThreshold, kAMThresholdFallback);
  session.RMThreshold = RecogNumber(texts.RMThreshold, kRMThresholdFallback);
  return true;
}

bool RecogSettingsKeyAccepted(char c) { return DecimalKeyAccepted(c); }

bool RecognitionSettingsCommand(TestSession &session, IRecogSettingsDialog &dialog) {
  std::optional<TRecogSettingsTexts> result = dialog.Edit(RecogSettingsTexts(session));
  while (result && !ApplyRecogSettingsTexts(session, *result)) {
    ShowWarning(session.Prompts(), kPageWidthRangeMessage);
    result = dialog.Edit(*result);
  }
  return result.has_value();
}
