#include "uRowReading.h"

#include "TraceLog.h"
#include "uDarkWindow.h"
#include "uInches.h"

#include <algorithm>

namespace {
// The sampling strip of one position: 0.14 × 0.03 inch, 0.03 inch right of
// and below the position's corner. Sums stay in inches until the pixel.
TWindow SamplingWindow(int r, double x, double y) {
  return {PixelOf(r, x + 0.03), PixelOf(r, y + 0.03), PixelOf(r, x + 0.03 + 0.14), PixelOf(r, y + 0.03 + 0.03)};
}

bool WindowPasses(const TBitPage &page, const TWindow &w, double threshold) {
  return PassesThreshold(DarkCount(page, w), w.Area(), threshold);
}

// The window of position k; the spacing scales with the distance between the
// row marks, and a sheet with fewer positions is printed half an inch
// narrower per missing position.
TWindow PositionWindowOf(int r, const TRowMarks &marks, int positions, int k) {
  const double lx = marks.Left.X, ly = marks.Left.Y;
  const double dx = marks.Right.X - lx, dy = marks.Right.Y - ly;
  const double s = dx / (7.695 - (15 - positions) * 0.5);
  const double x = (lx + 0.345 + 0.5 * k) * s;
  const double y = ly + (0.345 + 0.5 * k) / dx * dy;
  return SamplingWindow(r, x, y);
}
} // namespace

TWindow PositionWindow(int r, const TRowMarks &marks, int positions, int k) {
  if (!(marks.Right.X - marks.Left.X > 0)) return {0, 0, -1, -1};
  return PositionWindowOf(r, marks, positions, k);
}

std::string SampleRow(const TBitPage &page, int r, const TRowMarks &marks, int positions, double amThreshold,
                      std::vector<float> *dark) {
  if (!(marks.Right.X - marks.Left.X > 0)) return "x";
  if (dark) dark->clear();
  std::string line;
  for (int k = 0; k < positions; ++k) {
    const TWindow w = PositionWindowOf(r, marks, positions, k);
    const int64_t count = DarkCount(page, w);
    if (PassesThreshold(count, w.Area(), amThreshold)) line += char('A' + k);
    if (dark) dark->push_back(static_cast<float>(static_cast<double>(count) / static_cast<double>(w.Area()) * 100.0));
  }
  return line;
}

bool RowMarkPresent(const TBitPage &page, int r, TInchPoint at, double threshold) {
  TWindow w{PixelOf(r, at.X), PixelOf(r, at.Y), PixelOf(r, at.X + 0.19), PixelOf(r, at.Y + 0.08)};
  return WindowPasses(page, w, threshold);
}

TRowMarks FirstRowCorners(int r, const TReferenceMarks &m) {
  // The left corner is measured from the paper's left edge, so that a dark
  // scanner border around the paper does not shift the row-mark column off
  // the marks; without a border the edge is 0 and this is the plain offset.
  return {{InchesOf(r, m.Edges.Left + m.LeftOffsetX) + 0.3, InchesOf(r, m.LeftMarkBottom) + 0.2},
          {InchesOf(r, m.RightMarkX), InchesOf(r, m.RightMarkBottom) + 0.2}};
}

std::vector<std::string> ReadRows(const TBitPage &page, int r, const TReferenceMarks &marks, const TRowLayout &layout,
                                  const TRecogThresholds &t, std::vector<TRowSample> *samples) {
  std::vector<std::string> lines;
  if (samples) samples->assign(static_cast<size_t>(std::max(0, layout.Rows)), {});
  TRowMarks at = FirstRowCorners(r, marks);
  for (int row = 1; row <= layout.Rows; ++row) {
    // Each side climbs onto its row mark from where the last row left it.
    at.Left = RowClimb(page, r, at.Left);
    at.Right = RowClimb(page, r, at.Right);
    const bool present =
        RowMarkPresent(page, r, at.Left, t.MarkThreshold()) && RowMarkPresent(page, r, at.Right, t.MarkThreshold());
    TRowSample *sample = samples ? &(*samples)[static_cast<size_t>(row - 1)] : nullptr;
    if (sample) {
      sample->Present = present;
      sample->Marks = at;
    }
    lines.push_back(present ? SampleRow(page, r, at, layout.Positions, t.AMThreshold, sample ? &sample->Dark : nullptr)
                            : "x");
    at.Left.Y += 1.0 / 6;
    at.Right.Y += 1.0 / 6;
  }
  TraceWrite("Finished Reading All Rows");
  return lines;
}
