#pragma once
// The largest page any answer sheet can be. Image and PDF readers refuse a
// larger page before they decode or draw it, so a damaged or hostile file
// cannot make the program allocate gigabytes for one page.
#include <cstdint>
#include <optional>
#include <string>

inline constexpr double kMaxSheetShortInches = 17, kMaxSheetLongInches = 22;
inline constexpr int64_t kMaxSheetPixels = 60'000'000;
// Resolutions below this are screen defaults (72 or 96 dots per inch written
// by drawing programs) or missing, not a scanner's: sizes in inches are then
// not judged from them.
inline constexpr double kLeastScanDpi = 100;

// Why a page of width × height pixels at the given resolution cannot be a
// sheet ("20000 by 20000 pixels"), or nullopt when it can. A page without
// pixels is the caller's to report as damaged.
std::optional<std::string> OversizePixels(int64_t width, int64_t height, double xdpi, double ydpi);

// The same for a page size in inches.
std::optional<std::string> OversizeInches(double width, double height);
