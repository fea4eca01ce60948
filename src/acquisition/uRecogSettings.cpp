#include "uRecogSettings.h"

#include "TestSession.h"
#include "TextNumbers.h"

namespace {
std::string Shortest(double x) { return FormatGeneral(x, 15); }
} // namespace

TRecogSettingsTexts RecogSettingsTexts(const TestSession &session) {
  return {Shortest(session.AMThreshold), Shortest(session.RMThreshold), Shortest(session.PageWidth)};
}

void ApplyRecogSettingsTexts(TestSession &session, const TRecogSettingsTexts &texts) {
  session.PageWidth = TextToFloat(texts.PageWidth, kPageWidthFallback);
  session.AMThreshold = TextToFloat(texts.AMThreshold, kAMThresholdFallback);
  session.RMThreshold = TextToFloat(texts.RMThreshold, kRMThresholdFallback);
}

bool RecogSettingsKeyAccepted(char c) { return (c >= '0' && c <= '9') || c == '.' || c == '\b'; }

bool RecognitionSettingsCommand(TestSession &session, IRecogSettingsDialog &dialog) {
  std::optional<TRecogSettingsTexts> result = dialog.Edit(RecogSettingsTexts(session));
  if (!result) return false;
  ApplyRecogSettingsTexts(session, *result);
  return true;
}
