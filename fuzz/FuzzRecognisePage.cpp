// Recognises an arbitrary one-bit page. The input is an eight-byte header,
// then the page's rows packed as the one-bit page keeps them (a set bit is
// black, leftmost pixel in the top bit, whole bytes per row); rows the input
// does not reach stay white.
//   bytes 0-1  width, 2-3 height (little-endian, taken modulo 4096)
//   byte 4     answer-mark threshold, 5 reference-mark threshold (percent)
//   byte 6     page width in tenths of an inch above 4 (4.0 to 17.0 inches)
//   byte 7     resolution tag in dots per inch divided by 2
// fuzz/make-seeds writes the sample sheets in this form.
#include "EUserError.h"
#include "uImageScore.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {
TBitPage PageOf(const uint8_t *data, size_t size) {
  const int width = (data[0] | data[1] << 8) % 4096, height = (data[2] | data[3] << 8) % 4096;
  TBitPage page(width, height, data[7] * 2, data[7] * 2);
  const size_t rowBytes = (static_cast<size_t>(width) + 7) / 8;
  const uint8_t *bits = data + 8;
  size_t left = size - 8;
  for (int y = 0; y < height && left > 0; ++y) {
    uint32_t *line = page.Line(y);
    const size_t n = std::min(rowBytes, left);
    for (size_t i = 0; i < n; ++i) line[i / 4] |= uint32_t(bits[i]) << (24 - 8 * (i % 4));
    if (width % 32) line[page.WordsPerLine() - 1] &= ~(~0u >> (width % 32));
    bits += n, left -= n;
  }
  return page;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 8) return 0;
  TImagePages pages{PageOf(data, size)};
  TImageScore score;
  score.SetRows(59);
  score.SetPositions(15);
  score.SetAMThreshold(data[4]);
  score.SetRMThreshold(data[5]);
  score.SetPageWidth(4 + std::min(130, int(data[6])) / 10.0);
  try {
    score.Recognise(pages);
    if (score.PageLines(1).size() != 59) std::abort();
  } catch (const EUserError &) {
  }
  return 0;
}
