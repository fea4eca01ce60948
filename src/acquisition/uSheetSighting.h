#pragma once
// Looking for a printed answer sheet in a photo or a camera frame by its own
// printed features (the row marks down each side and the marks along the top
// edge). What a camera watches for before it takes a picture, and what the
// photo stage flattens.
#include "TGrayImage.h"

#include <array>
#include <string>

struct TSheetSighting {
  bool Found = false;
  // 0..1: how sure the finder is that the corners are the sheet's.
  double Confidence = 0;
  // The sheet's corners in the picture's pixels: top left, top right,
  // bottom right, bottom left (as the sheet is read, whatever the turn).
  std::array<double, 8> Corners{};
  // Dots per inch the sheet has on the picture (its paper width over its
  // width in pixels); 0 when not found.
  double Dpi = 0;
  // The map from the sheet (inches from the paper's top-left corner) to the
  // picture's pixels, a pixel spanning [x, x + 1); meaningful when found.
  std::array<double, 9> SheetToPicture{};
  // Why it was not found, in the teacher's words ("" when found).
  std::string Why;
};

TSheetSighting SightSheet(const TGrayImage &picture);

// The least sureness at which a sighting is trusted to flatten the sheet.
inline constexpr double kLeastSightingConfidence = 0.85;
