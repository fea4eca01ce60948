#pragma once
// Test support: draws an answer sheet from the nominal geometry the
// recogniser expects (inches from the paper's top-left corner): reference
// squares, row marks on both sides, bubble outlines, and chosen bubbles
// filled. Shared by the recognition tests, the sample writer and the
// benchmarks; header-only so that each can include it directly.
#include "TBitPage.h"

#include <cmath>
#include <cstdint>
#include <random>

class TNominalSheet {
public:
  static constexpr int kRows = 59;

  // `positions` below 15 prints the right-hand marks half an inch further
  // left per missing position; `border` surrounds the paper with a dark
  // scanner backing that many inches wide.
  explicit TNominalSheet(int dpi, int positions = 15, double border = 0)
      : FDpi(dpi), FBorder(border), FRightX(8.0 - 0.5 * (15 - positions)),
        FPage(Px(8.5 + 2 * border), Px(11.0 + 2 * border), dpi, dpi) {
    if (border > 0) {
      FPage.FillRect(0, 0, FPage.Width(), FPage.Height(), true);
      Rect(0, 0, 8.5, 11.0, false);
    }
    Rect(0.25, 0.25, 0.25, 0.25, true);
    Rect(FRightX, 0.25, 0.25, 0.25, true);
    for (int row = 1; row <= kRows; ++row) {
      Rect(kLeftMarkX, RowTop(row), kMarkW, kMarkH, true);
      Rect(FRightX, RowTop(row), kMarkW, kMarkH, true);
      for (int pos = 1; pos <= positions; ++pos)
        if (pos != 1 && pos != 8 && pos != 9) BubbleOutline(row, pos);
    }
  }

  // Fills the bubble of a row (1..59) at a sampling position (1..15, "A".."O").
  void Fill(int row, int position) { Rect(Corner(position) + 0.015, RowTop(row), 0.17, kMarkH, true); }

  // Tears off the row mark of a row on one side.
  void TearRowMark(int row, bool left) {
    Rect((left ? kLeftMarkX : FRightX) - 0.02, RowTop(row) - 0.02, kMarkW + 0.04, kMarkH + 0.04, false);
  }
  void EraseLeftReference() { Rect(0.2, 0.2, 0.35, 0.35, false); }
  void EraseRightReference() { Rect(FRightX - 0.05, 0.2, 0.35, 0.35, false); }

  // Scatters single dark pixels over the page, like dust on a scan.
  void Speckle(double density, uint32_t seed) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> x(0, FPage.Width() - 1), y(0, FPage.Height() - 1);
    const int64_t n = static_cast<int64_t>(density * FPage.Width() * FPage.Height());
    for (int64_t i = 0; i < n; ++i) FPage.SetBlack(x(rng), y(rng), true);
  }

  // Pixel box of a sampling position's strip; lets a test punch a hole in it.
  void ClearPixelAtStripMiddle(int row, int position) {
    FPage.SetBlack(Px(Corner(position) + 0.1), Px(RowTop(row) + 0.045), false);
  }

  const TBitPage &Page() const { return FPage; }
  TBitPage &Page() { return FPage; }

  static double RowTop(int row) { return 0.7 + (row - 1) / 6.0; }
  static double Corner(int position) { return kLeftMarkX + 0.345 + 0.5 * (position - 1); }

private:
  static constexpr double kLeftMarkX = 0.29875, kMarkW = 0.194, kMarkH = 0.083;

  int Px(double inches) const { return static_cast<int>(std::lround(FDpi * inches)); }
  // Paper inches to page pixels, past any border.
  int PaperPx(double inches) const { return Px(FBorder + inches); }
  void Rect(double x, double y, double w, double h, bool black) {
    FPage.FillRect(PaperPx(x), PaperPx(y), PaperPx(x + w), PaperPx(y + h), black);
  }
  void BubbleOutline(int row, int position) {
    const int x0 = PaperPx(Corner(position) + 0.015), x1 = PaperPx(Corner(position) + 0.185);
    const int y0 = PaperPx(RowTop(row)), y1 = PaperPx(RowTop(row) + kMarkH);
    FPage.FillRect(x0, y0, x1, y0 + 1, true);
    FPage.FillRect(x0, y1 - 1, x1, y1, true);
    FPage.FillRect(x0, y0, x0 + 1, y1, true);
    FPage.FillRect(x1 - 1, y0, x1, y1, true);
  }

  int FDpi;
  double FBorder, FRightX;
  TBitPage FPage;
};
