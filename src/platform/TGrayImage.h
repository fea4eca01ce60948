#pragma once
// TGrayImage: an eight-bit grey picture, row after row, Width() bytes a row,
// 0 = black and 255 = white. What a camera frame or a decoded photo becomes
// before the sheet in it is looked for.
#include <cstddef>
#include <cstdint>
#include <vector>

struct TGrayImage {
  int Width = 0, Height = 0;
  std::vector<uint8_t> Pixels; // Width * Height bytes

  bool Empty() const { return Width <= 0 || Height <= 0; }
  uint8_t At(int x, int y) const { return Pixels[static_cast<size_t>(y) * Width + x]; }
  uint8_t *Row(int y) { return Pixels.data() + static_cast<size_t>(y) * Width; }
  const uint8_t *Row(int y) const { return Pixels.data() + static_cast<size_t>(y) * Width; }
};
