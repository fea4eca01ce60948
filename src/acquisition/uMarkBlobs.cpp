/*
 * Finds dark, mark-shaped spots in a grey picture. DarkSpots calls a pixel dark below 0.72 of its
 * local box mean, taken from TBoxSums. It joins dark runs row by row into spots through a
 * union-find over run labels and adds up each spot's moments. AsMark turns the moments into a
 * centre, axis lengths and a direction, and keeps only spots of fitting size, elongation and fill.
 */
#include "uMarkBlobs.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <optional>

namespace {
// Sums of a box of the picture in constant time.
class TBoxSums {
public:
  // Row 0 and column 0 stay zero, so At(x, y) is the sum of all pixels left of x and above y.
  explicit TBoxSums(const TGrayImage &g) : FW(g.Width + 1), FSum(static_cast<size_t>(FW) * (g.Height + 1), 0) {
    for (int y = 0; y < g.Height; ++y) {
      uint64_t line = 0;
      const uint8_t *row = g.Row(y);
      for (int x = 0; x < g.Width; ++x) {
        line += row[x];
        At(x + 1, y + 1) = At(x + 1, y) + line;
      }
    }
  }
  // Mean of [x0, x1) × [y0, y1).
  double Mean(int x0, int y0, int x1, int y1) const {
    // Inclusion-exclusion over four corners; the box must not be empty, and DarkSpots' boxes
    // always contain the pixel.
    const uint64_t s = At(x1, y1) - At(x0, y1) - At(x1, y0) + At(x0, y0);
    return static_cast<double>(s) / ((x1 - x0) * (y1 - y0));
  }

private:
  uint64_t &At(int x, int y) { return FSum[static_cast<size_t>(y) * FW + x]; }
  uint64_t At(int x, int y) const { return FSum[static_cast<size_t>(y) * FW + x]; }
  int FW;
  std::vector<uint64_t> FSum;
};

struct TMoments {
  double N = 0, Sx = 0, Sy = 0, Sxx = 0, Syy = 0, Sxy = 0;
  void AddRun(int x0, int x1, int y) { // pixels x0..x1-1 of row y, centres at +0.5
    const double n = x1 - x0, cy = y + 0.5;
    const double sx = n * (x0 + x1) / 2.0;
    // Sum of (x + 0.5)^2 for x in [x0, x1).
    const auto sq = [](double k) { return (k - 1) * k * (2 * k - 1) / 6.0; }; // sum of i^2, i < k
    // Sum of (x + 0.5)^2 = sum of x^2 + sum of x + n/4, with sum of x = sx - n/2. Example: x0 = 2,
    // x1 = 4 gives 14 - 1 + 5 + 0.5 = 18.5 = 2.5^2 + 3.5^2.
    const double sxx = sq(x1) - sq(x0) + (sx - n * 0.5) + 0.25 * n;
    N += n, Sx += sx, Sy += n * cy, Sxx += sxx, Syy += n * cy * cy, Sxy += sx * cy;
  }
  void Add(const TMoments &o) { N += o.N, Sx += o.Sx, Sy += o.Sy, Sxx += o.Sxx, Syy += o.Syy, Sxy += o.Sxy; }
};

int Root(std::vector<int> &parent, int i) {
  while (parent[i] != i) i = parent[i] = parent[parent[i]];
  return i;
}

struct TRun {
  int X0, X1, Label;
};

// Runs of dark pixels, joined into spots where they touch the row above.
std::vector<TMoments> DarkSpots(const TGrayImage &g, int radius) {
  const TBoxSums sums(g);
  std::vector<int> parent;
  std::vector<TMoments> moments;
  std::vector<TRun> above, here;
  for (int y = 0; y < g.Height; ++y) {
    const int y0 = std::max(0, y - radius), y1 = std::min(g.Height, y + radius + 1);
    const uint8_t *row = g.Row(y);
    here.clear();
    for (int x = 0; x < g.Width;) {
      // The local mean changes slowly: judge a stretch of pixels by one mean.
      const int end = std::min(g.Width, x + 8);
      // Example: a local mean of 200 makes pixels below 144 dark.
      const double limit = 0.72 * sums.Mean(std::max(0, x - radius), y0, std::min(g.Width, x + radius + 1), y1);
      for (; x < end; ++x) {
        if (row[x] >= limit) continue;
        if (!here.empty() && here.back().X1 == x) {
          ++here.back().X1;
        } else {
          here.push_back({x, x + 1, static_cast<int>(parent.size())});
          parent.push_back(here.back().Label);
          moments.emplace_back();
        }
      }
    }
    size_t a = 0;
    for (TRun &run : here) {
      moments[run.Label].AddRun(run.X0, run.X1, y);
      while (a < above.size() && above[a].X1 <= run.X0) ++a;
      for (size_t k = a; k < above.size() && above[k].X0 < run.X1; ++k) {
        const int r1 = Root(parent, run.Label), r2 = Root(parent, above[k].Label);
        // The smaller label becomes the root, so each spot's root is its lowest label and the
        // merge loop below folds every label into an earlier one.
        if (r1 != r2) parent[std::max(r1, r2)] = std::min(r1, r2);
      }
    }
    std::swap(above, here);
  }
  for (size_t i = 0; i < parent.size(); ++i) {
    const int r = Root(parent, static_cast<int>(i));
    // Emptied entries have N = 0 and fail AsMark's size test.
    if (r != static_cast<int>(i)) moments[r].Add(moments[i]), moments[i] = TMoments{};
  }
  return moments;
}

std::optional<TMarkBlob> AsMark(const TMoments &m, double maxArea) {
  if (m.N < 12 || m.N > maxArea) return std::nullopt;
  const double cx = m.Sx / m.N, cy = m.Sy / m.N;
  // 1/12 is a unit pixel's own variance, so the spread covers whole pixel areas.
  const double vxx = m.Sxx / m.N - cx * cx + 1 / 12.0, vyy = m.Syy / m.N - cy * cy + 1 / 12.0;
  const double vxy = m.Sxy / m.N - cx * cy;
  const double mid = (vxx + vyy) / 2, half = std::sqrt(((vxx - vyy) / 2) * ((vxx - vyy) / 2) + vxy * vxy);
  TMarkBlob b;
  b.X = cx, b.Y = cy;
  // A solid L-long bar has variance L²/12 along it. Example: a 20 × 8 bar gives Long 20, Short 8,
  // elongation 2.5 and fill 1.
  b.Long = std::sqrt(12 * (mid + half));
  b.Short = std::sqrt(12 * std::max(0.0, mid - half));
  if (b.Short < 1.5) return std::nullopt;
  const double elongation = b.Long / b.Short, fill = m.N / (b.Long * b.Short);
  if (elongation < 1.5 || elongation > 3.6 || fill < 0.8 || fill > 1.2) return std::nullopt;
  const double angle = 0.5 * std::atan2(2 * vxy, vxx - vyy);
  b.AxisX = std::cos(angle), b.AxisY = std::sin(angle);
  // Makes AxisX non-negative, so each axis has one direction.
  if (b.AxisX < 0) b.AxisX = -b.AxisX, b.AxisY = -b.AxisY;
  return b;
}
} // namespace

std::vector<TMarkBlob> FindMarkBlobs(const TGrayImage &picture) {
  // Example: a 1600 × 1200 picture gives radius 20 and a largest spot of 4800 pixels.
  const int radius = std::max(12, std::max(picture.Width, picture.Height) / 80);
  const double maxArea = static_cast<double>(picture.Width) * picture.Height / 400.0;
  std::vector<TMarkBlob> blobs;
  for (const TMoments &m : DarkSpots(picture, radius))
    if (std::optional<TMarkBlob> b = AsMark(m, maxArea)) blobs.push_back(*b);
  return blobs;
}
