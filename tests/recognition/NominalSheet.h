#pragma once
// Test support: a sheet drawn from the bare geometry the recogniser expects
// (inches from the paper's top-left corner) rather than the printed layout:
// reference squares, row marks on both sides, bubble outlines and chosen
// bubbles filled. It draws the narrower forms the printed layout does not
// make: with fewer than fifteen positions the right-hand marks stand half an
// inch further left per missing position.
#include "TBitPage.h"

#include <cmath>

class TNominalSheet {
public:
  static constexpr int kRows = 59;

  TNominalSheet(int dpi, int positions)
      : FDpi(dpi), FRightX(8.0 - 0.5 * (15 - positions)), FPage(Px(8.5), Px(11.0), dpi, dpi) {
    Rect(0.25, 0.25, 0.25, 0.25, true);
    Rect(FRightX, 0.25, 0.25, 0.25, true);
    for (int row = 1; row <= kRows; ++row) {
      Rect(kLeftMarkX, RowTop(row), kMarkW, kMarkH, true);
      Rect(FRightX, RowTop(row), kMarkW, kMarkH, true);
      for (int pos = 1; pos <= positions; ++pos) Outline(row, pos);
    }
  }

  // Fills the bubble of a row (1..59) at a sampling position (1..15).
  void Fill(int row, int position) { Rect(Corner(position) + 0.015, RowTop(row), 0.17, kMarkH, true); }

  const TBitPage &Page() const { return FPage; }

private:
  static constexpr double kLeftMarkX = 0.29875, kMarkW = 0.194, kMarkH = 0.083;
  static double RowTop(int row) { return 0.7 + (row - 1) / 6.0; }
  static double Corner(int position) { return kLeftMarkX + 0.345 + 0.5 * (position - 1); }

  int Px(double inches) const { return static_cast<int>(std::lround(FDpi * inches)); }
  void Rect(double x, double y, double w, double h, bool black) {
    FPage.FillRect(Px(x), Px(y), Px(x + w), Px(y + h), black);
  }
  // A one-pixel box around where a pencil mark would go.
  void Outline(int row, int position) {
    const int x0 = Px(Corner(position) + 0.015), x1 = Px(Corner(position) + 0.185);
    const int y0 = Px(RowTop(row)), y1 = Px(RowTop(row) + kMarkH);
    FPage.FillRect(x0, y0, x1, y0 + 1, true);
    FPage.FillRect(x0, y1 - 1, x1, y1, true);
    FPage.FillRect(x0, y0, x0 + 1, y1, true);
    FPage.FillRect(x1 - 1, y0, x1, y1, true);
  }

  int FDpi;
  double FRightX;
  TBitPage FPage;
};
