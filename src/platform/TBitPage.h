#pragma once
// TBitPage: a one-bit page image. Pixels are palette indices, 0 = black and
// 1 = white. Stored packed: each row is WordsPerLine() 32-bit words, the
// leftmost pixel in the most significant bit, a set bit meaning black (the
// layout Leptonica uses, so conversion is a copy). Bits past the width are 0.
#include <cstddef>
#include <cstdint>
#include <vector>

class TBitPage {
public:
  TBitPage() = default;
  TBitPage(int width, int height, double xdpi = 200, double ydpi = 200); // all white

  // Gives the page a new size keeping its storage, so that a page decoded
  // into again and again neither allocates nor clears: the pixels are left
  // unset, and the caller writes every row.
  void Reshape(int width, int height, double xdpi, double ydpi);

  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  double XResolution() const { return FXdpi; }
  double YResolution() const { return FYdpi; }
  void SetResolution(double xdpi, double ydpi) { FXdpi = xdpi, FYdpi = ydpi; }
  bool Empty() const { return FWidth == 0 || FHeight == 0; }
  // Bits per pixel of the image the page was read from: 1 for a bi-tonal
  // image, more for one converted to one bit on loading.
  int SourceDepth() const { return FSourceDepth; }
  void SetSourceDepth(int bits) { FSourceDepth = bits; }

  int WordsPerLine() const { return FWpl; }
  uint32_t *Line(int y) { return FBits.data() + static_cast<size_t>(y) * FWpl; }
  const uint32_t *Line(int y) const { return FBits.data() + static_cast<size_t>(y) * FWpl; }

  // Palette index at (x, y); outside the page reads as white (1).
  int Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= FWidth || y >= FHeight) return 1;
    return (Line(y)[x >> 5] >> (31 - (x & 31)) & 1u) ? 0 : 1;
  }
  bool IsBlack(int x, int y) const { return Pixel(x, y) == 0; }
  void SetBlack(int x, int y, bool black);
  // Fills the rectangle [x0, x1) × [y0, y1), clipped to the page.
  void FillRect(int x0, int y0, int x1, int y1, bool black);

  // Black pixels in [x0, x1) × [y0, y1), clipped to the page.
  int64_t CountBlack(int x0, int y0, int x1, int y1) const;

private:
  int FWidth = 0, FHeight = 0, FWpl = 0;
  double FXdpi = 200, FYdpi = 200;
  int FSourceDepth = 1;
  std::vector<uint32_t> FBits;
};
