/*
 * Decides whether a page size can be an answer sheet and, when it cannot, describes the size in
 * words. Pixel sizes are also judged in inches when both resolutions are scanner-like.
 */
#include "uPageLimits.h"

#include "TextNumbers.h"

#include <algorithm>
#include <cmath>

namespace {
bool FitsSheet(double width, double height) {
  return std::max(width, height) <= kMaxSheetLongInches && std::min(width, height) <= kMaxSheetShortInches;
}
} // namespace

std::optional<std::string> OversizePixels(int64_t width, int64_t height, double xdpi, double ydpi) {
  const std::string size = std::to_string(width) + " by " + std::to_string(height) + " pixels";
  if (width <= 0 || height <= 0) return size;
  // With height positive, this is width·height > kMaxSheetPixels without forming the product, so
  // it cannot overflow.
  if (width > kMaxSheetPixels / height) return size;
  if (xdpi >= kLeastScanDpi && ydpi >= kLeastScanDpi && !FitsSheet(width / xdpi, height / ydpi))
    return size + " at " + FormatGeneral(xdpi, 6) + " dots per inch";
  return std::nullopt;
}

std::optional<std::string> OversizeInches(double width, double height) {
  // NaN and infinite sizes fail isfinite, so they are reported instead of slipping through the
  // comparisons.
  if (std::isfinite(width) && std::isfinite(height) && width > 0 && height > 0 && FitsSheet(width, height))
    return std::nullopt;
  return FormatGeneral(width, 4) + " by " + FormatGeneral(height, 4) + " inches";
}
