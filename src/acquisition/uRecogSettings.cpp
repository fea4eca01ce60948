#include "uRecogSettings.h"

#include "TestSession.h"
#include "TextNumbers.h"

#include <cmath>

namespace {
std::string Shortest(double x) { return FormatGeneral(x, 15); }

// A text that is no finite number gives the fallback.
double NumberOr(const std::string &text, double fallback) {
  const double v = TextToFloat(text, fallback);
  return std::isfinite(v) ? v : fallback;
}
} // namespace

TRecogSettingsTexts RecogSettingsTexts(const TestSession &session) {
  return {Shortest(session.AMThreshold), Shortest(session.RMThreshold), Shortest(session.PageWidth)};
}

bool PageWidthUsable(double inches) { return inches >= kLeastPageWidth && inches <= kMostPageWidth; }

bool ApplyRecogSettingsTexts(TestSession &session, const TRecogSettingsTexts &texts) {
  const double width = NumberOr(texts.PageWidth, kPageWidthFallback);
  if (!PageWidthUsable(width)) return false;
  session.PageWidth = width;
  session.AMThreshold = NumberOr(texts.AMThreshold, kAMThresholdFallback);
  session.RMThreshold = NumberOr(texts.RMThreshold, kRMThresholdFallback);
  return true;
}

bool RecogSettingsKeyAccepted(char c) { return (c >= '0' && c <= '9') || c == '.' || c == '\b'; }

bool RecognitionSettingsCommand(TestSession &session, IRecogSettingsDialog &dialog) {
  std::optional<TRecogSettingsTexts> result = dialog.Edit(RecogSettingsTexts(session));
  while (result && !ApplyRecogSettingsTexts(session, *result)) {
    ShowWarning(session.Prompts(), kPageWidthRangeMessage);
    result = dialog.Edit(*result);
  }
  return result.has_value();
}
