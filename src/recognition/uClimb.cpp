#include "uClimb.h"

#include "uDarkWindow.h"
#include "uInches.h"
#include "uMarkSearch.h"

#include <array>

namespace {
using TMoves = std::array<TPixelPoint, 4>;
constexpr TMoves kReferenceMoves{{{-1, 0}, {1, 0}, {0, 1}, {0, -1}}};
constexpr TMoves kRowMoves{{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};

// The window's corner after climbing: each step takes the first move, in the
// given order, that strictly raises the dark count. Strict gains bound the
// climb, so it always ends.
TPixelPoint Climb(const TBitPage &page, TPixelPoint at, int w, int h, const TMoves &moves) {
  auto count = [&](TPixelPoint p) { return DarkCount(page, {p.X, p.Y, p.X + w, p.Y + h}); };
  int64_t value = count(at);
  for (bool moved = true; moved;) {
    moved = false;
    for (const TPixelPoint &m : moves) {
      TPixelPoint next{at.X + m.X, at.Y + m.Y};
      int64_t c = count(next);
      if (c > value) {
        at = next, value = c, moved = true;
        break;
      }
    }
  }
  return at;
}

TPixelPoint Corner(int r, TInchPoint p) { return {PixelOf(r, p.X), PixelOf(r, p.Y)}; }
} // namespace

TInchPoint ReferenceClimb(const TBitPage &page, int r, TInchPoint start) {
  const int w = PixelOf(r, 0.25), h = PixelOf(r, 0.25);
  TPixelPoint at = Climb(page, Corner(r, start), w, h, kReferenceMoves);
  return {InchesOf(r, at.X), InchesOf(r, at.Y + h)};
}

TInchPoint RowClimb(const TBitPage &page, int r, TInchPoint start) {
  const int w = PixelOf(r, 0.19), h = PixelOf(r, 0.08);
  TPixelPoint at = Climb(page, Corner(r, start), w, h, kRowMoves);
  return {InchesOf(r, at.X), InchesOf(r, at.Y)};
}
