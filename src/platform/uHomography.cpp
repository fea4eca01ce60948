/*
 * Fits a perspective map to point pairs and resamples a grey picture through it. Fit normalises
 * both point sets with NormalOf and sums the least-squares normal equations for eight unknowns,
 * with the ninth entry fixed at 1. It solves them with Solve, undoes the normalisation with
 * Multiply and rescales the matrix so its last entry is 1. Map and Inverse use that stored matrix.
 * WarpGray fills each row through WarpRow, which computes the exact map only at span ends and
 * interpolates in 16.16 fixed point between them.
 */
#include "uHomography.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {
// Solves the n × n system a·x = b in place by elimination with partial
// pivoting; false when it is singular.
bool Solve(std::vector<double> &a, std::vector<double> &b, int n) {
  for (int c = 0; c < n; ++c) {
    int pivot = c;
    for (int r = c + 1; r < n; ++r)
      if (std::fabs(a[r * n + c]) > std::fabs(a[pivot * n + c])) pivot = r;
    // The largest remaining entry is the pivot, so a pivot under 1e-12 means the whole column
    // below it is that small and the system counts as singular.
    if (std::fabs(a[pivot * n + c]) < 1e-12) return false;
    for (int k = 0; k < n; ++k) std::swap(a[c * n + k], a[pivot * n + k]);
    std::swap(b[c], b[pivot]);
    // Gauss–Jordan: column c is cleared in every other row, above and below, so at the end a is
    // diagonal.
    for (int r = 0; r < n; ++r) {
      if (r == c) continue;
      const double f = a[r * n + c] / a[c * n + c];
      for (int k = c; k < n; ++k) a[r * n + k] -= f * a[c * n + k];
      b[r] -= f * b[c];
    }
  }
  // With a diagonal, each unknown is its right side divided by its diagonal entry.
  for (int c = 0; c < n; ++c) b[c] /= a[c * n + c];
  return true;
}

// Moves points to their centre and scales them to an average distance of
// √2, so that the least squares are well conditioned.
struct TNormal {
  double Cx = 0, Cy = 0, S = 1;
};

TNormal NormalOf(const std::vector<TPointPair> &pairs, bool to) {
  TNormal n;
  for (const TPointPair &p : pairs) n.Cx += to ? p.ToX : p.FromX, n.Cy += to ? p.ToY : p.FromY;
  // Only Fit calls this, after checking for at least four pairs, so the size is never zero.
  n.Cx /= pairs.size(), n.Cy /= pairs.size();
  double d = 0;
  for (const TPointPair &p : pairs) d += std::hypot((to ? p.ToX : p.FromX) - n.Cx, (to ? p.ToY : p.FromY) - n.Cy);
  d /= pairs.size();
  // Example: (0,0), (2,0), (0,2) and (2,2) centre on (1,1) at a mean distance of √2, so S = 1 and
  // they move to (±1, ±1). Identical points give d = 0, and S stays 1.
  n.S = d > 0 ? std::sqrt(2.0) / d : 1;
  return n;
}

std::array<double, 9> Multiply(const std::array<double, 9> &a, const std::array<double, 9> &b) {
  std::array<double, 9> m{};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      for (int k = 0; k < 3; ++k) m[r * 3 + c] += a[r * 3 + k] * b[k * 3 + c];
  return m;
}
} // namespace

std::optional<THomography> THomography::Fit(const std::vector<TPointPair> &pairs) {
  if (pairs.size() < 4) return std::nullopt;
  const TNormal f = NormalOf(pairs, false), t = NormalOf(pairs, true);
  // Normal equations of the eight unknowns (h33 = 1).
  std::vector<double> ata(64, 0), atb(8, 0);
  for (const TPointPair &p : pairs) {
    const double x = (p.FromX - f.Cx) * f.S, y = (p.FromY - f.Cy) * f.S;
    const double u = (p.ToX - t.Cx) * t.S, v = (p.ToY - t.Cy) * t.S;
    // Each pair gives two equations from u·(h7·x + h8·y + 1) = h1·x + h2·y + h3, and the same for
    // v. The ninth entry is the right side.
    const double rows[2][9] = {{x, y, 1, 0, 0, 0, -u * x, -u * y, u}, {0, 0, 0, x, y, 1, -v * x, -v * y, v}};
    for (const auto &row : rows) {
      for (int i = 0; i < 8; ++i) {
        // AᵀA and Aᵀb are summed row by row, so the tall matrix A is never stored.
        for (int j = 0; j < 8; ++j) ata[i * 8 + j] += row[i] * row[j];
        atb[i] += row[i] * row[8];
      }
    }
  }
  if (!Solve(ata, atb, 8)) return std::nullopt;
  // h maps normalised From points to normalised To points. Wrapping it as toBack · h · from makes
  // it work in page coordinates.
  const std::array<double, 9> h{atb[0], atb[1], atb[2], atb[3], atb[4], atb[5], atb[6], atb[7], 1};
  const std::array<double, 9> from{f.S, 0, -f.S * f.Cx, 0, f.S, -f.S * f.Cy, 0, 0, 1};
  // This undoes the To normalisation: u = (X − Cx)·S gives back X = u / S + Cx.
  const std::array<double, 9> toBack{1 / t.S, 0, t.Cx, 0, 1 / t.S, t.Cy, 0, 0, 1};
  std::array<double, 9> m = Multiply(toBack, Multiply(h, from));
  if (std::fabs(m[8]) < 1e-15) return std::nullopt;
  for (double &e : m) e /= m[8];
  return THomography(m);
}

void THomography::Map(double x, double y, double &outX, double &outY) const {
  const double w = FH[6] * x + FH[7] * y + FH[8];
  outX = (FH[0] * x + FH[1] * y + FH[2]) / w;
  outY = (FH[3] * x + FH[4] * y + FH[5]) / w;
}

std::optional<THomography> THomography::Inverse() const {
  const auto &m = FH;
  const std::array<double, 9> adj{m[4] * m[8] - m[5] * m[7], m[2] * m[7] - m[1] * m[8], m[1] * m[5] - m[2] * m[4],
                                  m[5] * m[6] - m[3] * m[8], m[0] * m[8] - m[2] * m[6], m[2] * m[3] - m[0] * m[5],
                                  m[3] * m[7] - m[4] * m[6], m[1] * m[6] - m[0] * m[7], m[0] * m[4] - m[1] * m[3]};
  const double det = m[0] * adj[0] + m[1] * adj[3] + m[2] * adj[6];
  if (std::fabs(det) < 1e-15) return std::nullopt;
  std::array<double, 9> inv;
  for (int i = 0; i < 9; ++i) inv[i] = adj[i] / det;
  return THomography(inv);
}

namespace {
// One output row: the exact map every kSpan pixels, straight lines between
// (a photo's perspective bends far less than a pixel over that span), and
// the four neighbours blended in fixed point.
constexpr int kSpan = 16;

void WarpRow(const TGrayImage &source, const std::array<double, 9> &h, int y, uint8_t *row, int width) {
  const int sw = source.Width, sh = source.Height;
  // Output pixel centres are sampled. Subtracting 0.5 after the map puts integer source
  // coordinates on source pixel centres.
  const double yc = y + 0.5;
  const auto at = [&](double xc, int64_t &fx, int64_t &fy) {
    const double w = h[6] * xc + h[7] * yc + h[8];
    // 16.16 fixed point: the high bits are the source pixel to the left or above, the low 16 bits
    // the fraction.
    fx = static_cast<int64_t>(std::floor(((h[0] * xc + h[1] * yc + h[2]) / w - 0.5) * 65536));
    fy = static_cast<int64_t>(std::floor(((h[3] * xc + h[4] * yc + h[5]) / w - 0.5) * 65536));
  };
  int64_t x0f, y0f;
  at(0.5, x0f, y0f);
  for (int start = 0; start < width; start += kSpan) {
    const int end = std::min(width, start + kSpan);
    int64_t x1f, y1f;
    at(end + 0.5, x1f, y1f);
    // Each step loses under 1/65536 pixel, so a span drifts by at most 16 such units. The next
    // span restarts from an exact point.
    const int64_t dx = (x1f - x0f) / (end - start), dy = (y1f - y0f) / (end - start);
    int64_t fx = x0f, fy = y0f;
    for (int x = start; x < end; ++x, fx += dx, fy += dy) {
      const int64_t ix = fx >> 16, iy = fy >> 16;
      // A sample whose 2 × 2 neighbourhood is not wholly inside the source is skipped and keeps
      // the prefilled `outside`. This includes the last source row and column.
      if (ix < 0 || iy < 0 || ix >= sw - 1 || iy >= sh - 1) continue;
      // Only the top 8 bits of each fraction are kept, as weights 0 to 255.
      const uint32_t ax = static_cast<uint32_t>(fx & 0xFFFF) >> 8, ay = static_cast<uint32_t>(fy & 0xFFFF) >> 8;
      const uint8_t *p = source.Row(static_cast<int>(iy)) + ix;
      const uint32_t top = p[0] * (256 - ax) + p[1] * ax, bottom = p[sw] * (256 - ax) + p[sw + 1] * ax;
      // Both blends scale by 256, so >> 16 returns to 0..255. Adding 32768 rounds to the nearest
      // value.
      row[x] = static_cast<uint8_t>((top * (256 - ay) + bottom * ay + 32768) >> 16);
    }
    // This span's end is the next span's start, so each boundary is mapped only once.
    x0f = x1f, y0f = y1f;
  }
}
} // namespace

TGrayImage WarpGray(const TGrayImage &source, const THomography &toSource, int width, int height, uint8_t outside) {
  TGrayImage out;
  out.Width = width, out.Height = height;
  out.Pixels.assign(static_cast<size_t>(width) * height, outside);
  for (int y = 0; y < height; ++y) WarpRow(source, toSource.Matrix(), y, out.Row(y), width);
  return out;
}
