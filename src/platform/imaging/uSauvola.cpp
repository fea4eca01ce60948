#include "uSauvola.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {
// The picture's thresholds are judged on a grid of cells this many pixels
// wide and spread between them: a threshold changes only over a window's
// width, and judging every pixel would cost several times the rest of the
// photo stage.
constexpr int kCell = 4;

struct TCellSums {
  int Cols = 0, Rows = 0;
  std::vector<double> Sum, Square; // summed-area tables over cells, (Cols + 1) × (Rows + 1)
};

TCellSums CellSums(const TGrayImage &g) {
  TCellSums c;
  c.Cols = (g.Width + kCell - 1) / kCell, c.Rows = (g.Height + kCell - 1) / kCell;
  std::vector<uint32_t> sum(static_cast<size_t>(c.Cols) * c.Rows), square(sum.size());
  for (int y = 0; y < g.Height; ++y) {
    const uint8_t *row = g.Row(y);
    uint32_t *s = sum.data() + static_cast<size_t>(y / kCell) * c.Cols, *q = square.data() + (s - sum.data());
    for (int x = 0; x < g.Width; ++x) s[x / kCell] += row[x], q[x / kCell] += row[x] * row[x];
  }
  const size_t w = c.Cols + 1;
  c.Sum.assign(w * (c.Rows + 1), 0), c.Square.assign(c.Sum.size(), 0);
  for (int y = 0; y < c.Rows; ++y)
    for (int x = 0; x < c.Cols; ++x) {
      const size_t at = (y + 1) * w + x + 1, cell = static_cast<size_t>(y) * c.Cols + x;
      c.Sum[at] = sum[cell] + c.Sum[at - 1] + c.Sum[at - w] - c.Sum[at - w - 1];
      c.Square[at] = square[cell] + c.Square[at - 1] + c.Square[at - w] - c.Square[at - w - 1];
    }
  return c;
}

// Sauvola's threshold at every cell, from the window of cells around it.
std::vector<float> CellThresholds(const TGrayImage &g, const TCellSums &c, int halfWindow, double factor) {
  const int r = std::max(1, halfWindow / kCell);
  const size_t w = c.Cols + 1;
  std::vector<float> t(static_cast<size_t>(c.Cols) * c.Rows);
  for (int y = 0; y < c.Rows; ++y) {
    const int y0 = std::max(0, y - r), y1 = std::min(c.Rows, y + r + 1);
    for (int x = 0; x < c.Cols; ++x) {
      const int x0 = std::max(0, x - r), x1 = std::min(c.Cols, x + r + 1);
      const auto box = [&](const std::vector<double> &s) {
        return s[y1 * w + x1] - s[y0 * w + x1] - s[y1 * w + x0] + s[y0 * w + x0];
      };
      // Cells at the right and bottom edges may be partly outside the picture.
      const double pixels =
          double(std::min(g.Width, x1 * kCell) - x0 * kCell) * (std::min(g.Height, y1 * kCell) - y0 * kCell);
      const double mean = box(c.Sum) / pixels, var = std::max(0.0, box(c.Square) / pixels - mean * mean);
      t[static_cast<size_t>(y) * c.Cols + x] = float(mean * (1 + factor * (std::sqrt(var) / 128 - 1)));
    }
  }
  return t;
}
} // namespace

TBitPage SauvolaPage(const TGrayImage &picture, int halfWindow, double factor, double dpi) {
  const TCellSums cells = CellSums(picture);
  const std::vector<float> t = CellThresholds(picture, cells, halfWindow, factor);
  TBitPage page(picture.Width, picture.Height, dpi, dpi);
  page.SetSourceDepth(8);
  // Where each column lies between the cells' centres is the same on every
  // row: worked out once.
  std::vector<int> leftCell(picture.Width), rightCell(picture.Width);
  std::vector<float> across(picture.Width);
  for (int x = 0; x < picture.Width; ++x) {
    const double fx = std::clamp((x + 0.5) / kCell - 0.5, 0.0, cells.Cols - 1.0);
    leftCell[x] = std::min(static_cast<int>(fx), cells.Cols - 1);
    rightCell[x] = std::min(leftCell[x] + 1, cells.Cols - 1);
    across[x] = float(fx - leftCell[x]);
  }
  std::vector<float> between(cells.Cols);
  for (int y = 0; y < picture.Height; ++y) {
    // Thresholds spread from the cells' centres, first down then across.
    const double fy = std::clamp((y + 0.5) / kCell - 0.5, 0.0, cells.Rows - 1.0);
    const int cy = std::min(static_cast<int>(fy), cells.Rows - 1), ny = std::min(cy + 1, cells.Rows - 1);
    const float wy = float(fy - cy);
    for (int x = 0; x < cells.Cols; ++x)
      between[x] = t[size_t(cy) * cells.Cols + x] * (1 - wy) + t[size_t(ny) * cells.Cols + x] * wy;
    const uint8_t *grey = picture.Row(y);
    uint32_t *line = page.Line(y);
    for (int x0 = 0; x0 < picture.Width; x0 += 32) {
      uint32_t word = 0;
      for (int x = x0, end = std::min(picture.Width, x0 + 32); x < end; ++x) {
        const float threshold = between[leftCell[x]] + (between[rightCell[x]] - between[leftCell[x]]) * across[x];
        word |= uint32_t(grey[x] < threshold) << (31 - (x - x0));
      }
      line[x0 >> 5] = word;
    }
  }
  return page;
}
