#include "uFPPageReader.h"

#include "uDarkWindow.h"
#include "uInches.h"
#include "uMarkSearch.h"
#include "uRecogErrors.h"
#include "uResolution.h"

#include <algorithm>

namespace {
constexpr int kRowsPerColumn = 59;
constexpr double kRowPitch = 1.0 / 6;

bool HalfDark(const TBitPage &page, const TWindow &w) { return PassesThreshold(DarkCount(page, w), w.Area(), 50.0); }

// Settles the corner's Y on the top of the row mark under the strip a..c and
// returns the pixel row the column test starts from: the top found, or the
// row one beyond the reach when nothing was found (Y then stays).
int FollowTop(const TBitPage &page, int r, int a, int c, double &y) {
  auto dark = [&](int row) { return HalfDark(page, {a, row, c, row}); };
  const int d = PixelOf(r, y), reach = PixelOf(r, 0.0769);
  if (dark(d)) {
    int row = d - 1;
    for (; row >= d - reach; --row)
      if (!dark(row)) {
        y = InchesOf(r, row + 1);
        return row + 1;
      }
    return row;
  }
  int row = d + 1;
  for (; row <= d + reach; ++row)
    if (dark(row)) {
      y = InchesOf(r, row);
      return row;
    }
  return row;
}

// Settles the corner's X from the left side of the row mark at column a,
// looking a sixth of an inch either way.
void FollowLeftSide(const TBitPage &page, int r, int a, int top, double &x, double y) {
  const int bottom = PixelOf(r, y + 1.0 / 12), reach = static_cast<int>(r / 6.0);
  auto dark = [&](int column) { return ColumnIsDark(page, column, top, bottom); };
  if (dark(a)) {
    for (int column = a - 1; column >= a - reach; --column)
      if (!dark(column)) {
        x = InchesOf(r, column + 1) + 0.15625;
        return;
      }
    return;
  }
  for (int column = a + 1; column <= a + reach; ++column)
    if (dark(column)) {
      x = InchesOf(r, column) + 0.15625;
      return;
    }
}

// Reads `rows` rows of `bubbles` bubbles each, the first bubble `first`
// inches right of the corner, following the row marks down the page.
void ReadRows(const TBitPage &page, int r, TInchPoint &at, int rows, double first, int bubbles, char firstDigit,
              double amThreshold, std::string &out) {
  for (int row = 0; row < rows; ++row) {
    int filled = 0, which = 0;
    for (int k = 0; k < bubbles; ++k)
      if (BubbleFilled(page, r, at.X + first + 0.5 * k, at.Y, amThreshold)) ++filled, which = k;
    out += filled == 0 ? 'B' : filled > 1 ? 'X' : char(firstDigit + which);
    at.Y += kRowPitch;
    at = FollowRowMark(page, r, at);
  }
}
} // namespace

TPrintFormMarks FindPrintFormMarks(const TBitPage &page, int r, const TRecogThresholds &t) {
  TPrintFormMarks m;
  m.Edges = FindPaperEdges(page);
  const int side = PixelOf(r, 0.1875), middle = page.Width() / 2, rowLimit = m.Edges.Top + PixelOf(r, 1.5);
  auto left = SearchProbe(page, m.Edges.Left, m.Edges.Top, middle - side, rowLimit, side, side, t.MarkThreshold());
  if (!left) throw ERecognitionError(kNoLeftMarkMessage);
  auto right = SearchProbe(page, middle, m.Edges.Top, page.Width() - side, rowLimit, side, side, t.MarkThreshold());
  if (!right) throw ERecognitionError(kNoRightMarkMessage);
  m.OffsetX = left->X - (m.Edges.Left + PixelOf(r, 0.25));
  m.OffsetY = left->Y - (m.Edges.Top + PixelOf(r, 0.25));
  return m;
}

bool ColumnIsDark(const TBitPage &page, int x, int top, int bottom) {
  return bottom >= top && HalfDark(page, {x, top, x, bottom});
}

TInchPoint FollowRowMark(const TBitPage &page, int r, TInchPoint at) {
  const int a = PixelOf(r, at.X - 0.03125 - 0.125), c = PixelOf(r, at.X - 0.03125);
  const int top = FollowTop(page, r, a, c, at.Y);
  FollowLeftSide(page, r, a, top, at.X, at.Y);
  return at;
}

bool BubbleFilled(const TBitPage &page, int r, double x, double y, double amThreshold) {
  // The printed box with two pixels to spare on every side.
  const TWindow w{PixelOf(r, x + 0.08) - 2, PixelOf(r, y + 0.015) - 2, PixelOf(r, x + 0.194 + 0.08) + 2,
                  PixelOf(r, y + 0.083 - 0.015) + 2};
  return PassesThreshold(DarkCount(page, w), w.Area(), amThreshold);
}

std::string ReadPrintFormPage(const TBitPage &page, const TPrintFormSettings &s) {
  const int r = ResolutionFor(page.Width(), s.PageWidth);
  const TPrintFormMarks m = FindPrintFormMarks(page, r, s.Thresholds);
  const double am = s.Thresholds.AMThreshold;
  const int digits = s.Layout.Digits, questions = s.Layout.Questions;
  std::string out;
  TInchPoint at = FollowRowMark(page, r, {InchesOf(r, m.OffsetX) + 0.5, InchesOf(r, m.OffsetY) + 0.7});
  // The identification grid's five digit bubbles stand where bubbles B to F
  // of a question stand, so they read as "2" to "6".
  ReadRows(page, r, at, 2 * digits, 1.09375, 5, '2', am, out);
  const int leftRows = std::max(0, std::min(kRowsPerColumn - 2 * digits, questions));
  ReadRows(page, r, at, leftRows, 0.59375, 6, '1', am, out);
  at = FollowRowMark(page, r, {InchesOf(r, m.OffsetX) + 4.5, InchesOf(r, m.OffsetY) + 0.7});
  ReadRows(page, r, at, std::max(0, questions - leftRows), 0.59375, 6, '1', am, out);
  return out;
}
