#include "uPaperEdges.h"

#include "uRecogErrors.h"

#include <bit>
#include <cstdint>

namespace {
// Light pixels of word `w` of a row as set bits (bits past the width cleared).
uint32_t LightBits(const TBitPage &page, const uint32_t *line, int w) {
  uint32_t light = ~line[w];
  int used = page.Width() - w * 32;
  if (used < 32) light &= ~(~0u >> used);
  return light;
}
} // namespace

std::optional<int> FindTopEdge(const TBitPage &page) {
  for (int y = 0; y < page.Height(); ++y) {
    const uint32_t *line = page.Line(y);
    for (int w = 0; w < page.WordsPerLine(); ++w)
      if (LightBits(page, line, w)) return y;
  }
  return std::nullopt;
}

std::optional<int> FindLeftEdge(const TBitPage &page) {
  // Word column by word column: gather the light bits of every row, stopping
  // early once the word's first column is known to be light.
  for (int w = 0; w < page.WordsPerLine(); ++w) {
    uint32_t light = 0;
    for (int y = 0; y < page.Height() && !(light & 0x80000000u); ++y) light |= LightBits(page, page.Line(y), w);
    if (light) return w * 32 + std::countl_zero(light);
  }
  return std::nullopt;
}

TPaperEdges FindPaperEdges(const TBitPage &page) {
  auto top = FindTopEdge(page);
  if (!top) throw ERecognitionError(kNoTopEdgeMessage);
  auto left = FindLeftEdge(page);
  if (!left) throw ERecognitionError(kNoLeftEdgeMessage);
  return {*top, *left};
}
