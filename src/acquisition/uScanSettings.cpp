/*
 * Turns the stored scan setting texts into integers, each clamped to its range.
 */
#include "uScanSettings.h"

#include <algorithm>
#include <charconv>

namespace {
int Number(const std::string &text, int fallback, int lo, int hi) {
  std::string t = text;
  t.erase(0, t.find_first_not_of(' '));
  // Only spaces are trimmed; an empty or blank text, or any other extra character as in "12a",
  // gives the fallback.
  t.erase(t.find_last_not_of(' ') + 1);
  long long v = 0;
  auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  if (ec != std::errc() || p != t.data() + t.size()) return fallback;
  return static_cast<int>(std::clamp<long long>(v, lo, hi));
}
} // namespace

bool ShowsDeviceDialog(int uiSet) { return uiSet == 1 || uiSet == 3; }
bool UsesFeeder(int uiSet) { return uiSet == 3 || uiSet == 4; }

TScanNumbers ScanNumbers(const TScanSettings &s) {
  TScanNumbers n;
  n.Pages = Number(s.Pages, -1, -1, 999999);
  n.Bright = Number(s.Bright, 0, -1000, 1000);
  n.Contrast = Number(s.Contrast, 0, -1000, 1000);
  // Rounds to the nearest hundred after clamping: 249 gives 200 and 250 gives 300.
  n.Dpi = (Number(s.DPI, 200, 100, 300) + 50) / 100 * 100;
  return n;
}
