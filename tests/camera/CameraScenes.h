#pragma once
// Camera pictures built in code: a grey desk with sensor noise, an answer
// sheet lying on it (brighter than the desk) and a hand (darker) passing by,
// with a finder that sees the sheet as the bright box in the picture.
#include "TGrayImage.h"
#include "uSheetSighting.h"

#include <algorithm>
#include <cstdint>

struct TBox {
  int X = 0, Y = 0, W = 0, H = 0; // no box when W is 0
};

struct TScene {
  TBox Sheet;
  TBox Hand;
  bool Shaded = false; // a shadow over the sheet hides it from the finder
};

inline constexpr uint8_t kDesk = 90, kPaper = 230, kShadedPaper = 160, kHand = 20;

inline void Fill(TGrayImage &picture, const TBox &box, uint8_t value) {
  for (int y = std::max(0, box.Y); y < std::min(picture.Height, box.Y + box.H); ++y)
    for (int x = std::max(0, box.X); x < std::min(picture.Width, box.X + box.W); ++x) picture.Row(y)[x] = value;
}

// `seed` varies the noise from frame to frame as a real sensor's does.
inline TGrayImage Picture(const TScene &scene, uint32_t seed, int width = 160, int height = 120) {
  TGrayImage picture{width, height, std::vector<uint8_t>(size_t(width) * height, kDesk)};
  Fill(picture, scene.Sheet, scene.Shaded ? kShadedPaper : kPaper);
  Fill(picture, scene.Hand, kHand);
  uint32_t state = seed * 2654435761u + 1;
  for (uint8_t &p : picture.Pixels) {
    state = state * 1664525u + 1013904223u;
    p = uint8_t(std::clamp(int(p) + int(state >> 29) - 3, 0, 255)); // -3..+4
  }
  return picture;
}

// The bright box's corners, and twice its width in pixels as its dots per
// inch: a box 50 pixels wide is read at 100.
inline TSheetSighting BrightBox(const TGrayImage &picture) {
  int left = picture.Width, top = picture.Height, right = -1, bottom = -1;
  for (int y = 0; y < picture.Height; ++y)
    for (int x = 0; x < picture.Width; ++x)
      if (picture.At(x, y) > 200) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  TSheetSighting sighting;
  if (right - left < 10 || bottom - top < 10) {
    sighting.Why = "No sheet in the picture.";
    return sighting;
  }
  sighting.Found = true;
  sighting.Confidence = 1;
  sighting.Corners = {double(left),  double(top),    double(right), double(top),
                      double(right), double(bottom), double(left),  double(bottom)};
  sighting.Dpi = (right - left + 1) * 2.0;
  return sighting;
}
