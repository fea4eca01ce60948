#pragma once
// Test support: an answer sheet as the program prints it (the sheet layout
// rendered to one bit, as a scanner delivers it), with pencil marks on
// chosen bubbles and the usual faults of scans: a dark backing border, dust,
// torn row marks. Shared by the recognition tests, the sample writer and the
// benchmarks; header-only so that each can include it directly.
#include "ReportRaster.h"
#include "TBitPage.h"
#include "uSheetLayout.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <random>

class TTestSheet {
public:
  static constexpr int kRows = 59;

  // The first page of a four-digit, 110-question run at `dpi`, inside a dark
  // border `border` inches wide when border > 0.
  explicit TTestSheet(int dpi, double border = 0) : FDpi(dpi), FBorder(Px(border)) {
    const TBitPage &blank = Blank(dpi);
    if (FBorder == 0) {
      FPage = blank;
      return;
    }
    FPage = TBitPage(blank.Width() + 2 * FBorder, blank.Height() + 2 * FBorder, dpi, dpi);
    FPage.FillRect(0, 0, FPage.Width(), FPage.Height(), true);
    FPage.FillRect(FBorder, FBorder, FBorder + blank.Width(), FBorder + blank.Height(), false);
    for (int y = 0; y < blank.Height(); ++y)
      for (int x = 0; x < blank.Width(); ++x)
        if (blank.IsBlack(x, y)) FPage.SetBlack(FBorder + x, FBorder + y, true);
  }

  // A pencil mark on the bubble of a row (1..59) at a sampling position
  // (1..15, "A".."O"), a little wider than the printed box.
  void Fill(int row, int position) { Rect(Corner(position) + 0.015, RowTop(row), 0.17, 0.083, true); }

  // Inks the pixels of a bubble's pencil area (the area Fill covers) where
  // `ink(u, v)` says so; u runs 0..1 across the bubble, v 0..1 down it.
  template <typename F> void Ink(int row, int position, F ink) {
    const int x0 = FBorder + Px(Corner(position) + 0.015), x1 = FBorder + Px(Corner(position) + 0.185);
    const int y0 = FBorder + Px(RowTop(row)), y1 = FBorder + Px(RowTop(row) + 0.083);
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (ink((x - x0 + 0.5) / (x1 - x0), (y - y0 + 0.5) / (y1 - y0))) FPage.SetBlack(x, y, true);
  }
  int Dpi() const { return FDpi; }

  // Tears off the row mark of a row on one side.
  void TearRowMark(int row, bool left) { Rect((left ? 0.29875 : 8.0) - 0.02, RowTop(row) - 0.02, 0.234, 0.123, false); }
  void EraseLeftReference() { Rect(0.2, 0.2, 0.35, 0.35, false); }
  void EraseRightReference() { Rect(7.95, 0.2, 0.35, 0.35, false); }

  // Scatters single dark pixels over the page, like dust on a scan.
  void Speckle(double density, uint32_t seed) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> x(0, FPage.Width() - 1), y(0, FPage.Height() - 1);
    const int64_t n = static_cast<int64_t>(density * FPage.Width() * FPage.Height());
    for (int64_t i = 0; i < n; ++i) FPage.SetBlack(x(rng), y(rng), true);
  }

  // One light pixel in the middle of a position's sampling strip.
  void ClearPixelAtStripMiddle(int row, int position) {
    FPage.SetBlack(FBorder + Px(Corner(position) + 0.1), FBorder + Px(RowTop(row) + 0.045), false);
  }

  const TBitPage &Page() const { return FPage; }

  static double RowTop(int row) { return 0.7 + (row - 1) / 6.0; }
  // The corner of a sampling position: its distance from the left row mark.
  static double Corner(int position) { return 0.29875 + 0.345 + 0.5 * (position - 1); }

private:
  // Rendering is the slow part: each resolution is drawn once per process.
  static const TBitPage &Blank(int dpi) {
    static std::map<int, TBitPage> pages;
    auto it = pages.find(dpi);
    if (it == pages.end()) it = pages.emplace(dpi, RenderPageToBits(LayoutAnswerSheets(4, 110), 0, dpi)).first;
    return it->second;
  }
  int Px(double inches) const { return static_cast<int>(std::lround(FDpi * inches)); }
  void Rect(double x, double y, double w, double h, bool black) {
    FPage.FillRect(FBorder + Px(x), FBorder + Px(y), FBorder + Px(x + w), FBorder + Px(y + h), black);
  }

  int FDpi, FBorder;
  TBitPage FPage;
};
