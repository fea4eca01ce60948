/*
 * Turns the raw bytes of one read frame into a one-bit page at the scan resolution. One-bit grey
 * data is repacked into the page's 32-bit words. Eight- or sixteen-bit grey and colour are first
 * reduced to one 0..255 grey value per pixel and then dithered. The line count is the number of
 * whole rows of bytes_per_line, so row padding in the frame is skipped.
 */
#include "EScanError.h"
#include "SaneInternal.h"
#include "uDither.h"

#include <cstdint>
#include <cstring>

namespace {
// Packs each row's bytes into 32-bit words with the first byte in the top bits, so pixel 0 is the
// word's highest bit; bytes past fullBytes in a padded row are not read.
TBitPage OneBit(const TSaneFrame &f, int lines) {
  const SANE_Parameters &p = f.Params;
  TBitPage page(p.pixels_per_line, lines);
  const int fullBytes = (p.pixels_per_line + 7) / 8;
  // Pixels in the last, partly filled word; 0 when the width is a multiple of 32. For a width of
  // 100, fullBytes is 13 and used is 4, so the mask keeps the top 4 bits of word 3 and clears the
  // rest of byte 12.
  const int used = p.pixels_per_line % 32;
  for (int y = 0; y < lines; ++y) {
    const unsigned char *row = f.Bytes.data() + static_cast<size_t>(y) * p.bytes_per_line;
    uint32_t *line = page.Line(y);
    for (int b = 0; b < fullBytes; ++b) line[b / 4] |= uint32_t(row[b]) << (24 - 8 * (b % 4));
    if (used) line[page.WordsPerLine() - 1] &= ~(~0u >> used); // bits past the width stay clear
  }
  return page;
}

// Eight or sixteen bits per sample, grey or colour, as 0 (black) to 255.
uint8_t Sample(const unsigned char *row, int index, int depth) {
  if (depth == 8) return row[index];
  uint16_t v;
  // Only the high byte of a sixteen-bit sample is kept, so 0xFFFF becomes 255.
  std::memcpy(&v, row + 2 * index, 2); // host byte order
  return static_cast<uint8_t>(v >> 8);
}

TBitPage FromGrey(const TSaneFrame &f, int lines, const std::string &device) {
  const SANE_Parameters &p = f.Params;
  const bool colour = p.format == SANE_FRAME_RGB;
  // Only grey and single-pass RGB at 8 or 16 bits get through; a one-bit colour frame also ends
  // here.
  if ((p.format != SANE_FRAME_GRAY && !colour) || (p.depth != 8 && p.depth != 16))
    throw EScanError("The scanner \"" + device + "\" delivers pixels in a form this program cannot read (depth " +
                     std::to_string(p.depth) + ").");
  const int w = p.pixels_per_line;
  std::vector<uint8_t> grey(static_cast<size_t>(w) * lines);
  for (int y = 0; y < lines; ++y) {
    const unsigned char *row = f.Bytes.data() + static_cast<size_t>(y) * p.bytes_per_line;
    for (int x = 0; x < w; ++x) {
      uint8_t v = Sample(row, colour ? 3 * x : x, p.depth);
      // The weights add up to 1000, so white (255, 255, 255) stays 255 and the integer sum never
      // exceeds 255000.
      if (colour)
        v = static_cast<uint8_t>(
            (299 * v + 587 * Sample(row, 3 * x + 1, p.depth) + 114 * Sample(row, 3 * x + 2, p.depth)) / 1000);
      grey[static_cast<size_t>(y) * w + x] = v;
    }
  }
  return DitherFloydSteinberg(grey, w, lines);
}
} // namespace

TBitPage PageFromFrame(const TSaneFrame &frame, double dpi, const std::string &device) {
  const SANE_Parameters &p = frame.Params;
  if (p.bytes_per_line <= 0 || p.pixels_per_line <= 0)
    throw EScanError("The scanner \"" + device + "\" delivered a page without pixels.");
  // A device that does not know the height beforehand delivers -1 lines.
  const int lines = static_cast<int>(frame.Bytes.size() / p.bytes_per_line);
  if (lines == 0) throw EScanError("The scanner \"" + device + "\" delivered a page without pixels.");
  // Only one-bit grey takes the copy path; every other form goes through the grey conversion,
  // which rejects what it cannot read.
  TBitPage page = p.depth == 1 && p.format == SANE_FRAME_GRAY ? OneBit(frame, lines) : FromGrey(frame, lines, device);
  page.SetResolution(dpi, dpi);
  return page;
}
