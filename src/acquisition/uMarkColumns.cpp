/*
 * Links each mark-like spot to its nearest spot of similar size a pitch or two along its normal,
 * keeps only links both ends agree on, and follows them into chains. A chain stays when it has at
 * least three quarters of the rows as members and its counted rows end at rows − 1. The widest
 * near-parallel pair of like pitch, a sheet's width apart, is returned, with the second turned to
 * run the same way as the first.
 */
#include "uMarkColumns.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace {
// The nearest spot of similar size one or two pitches away across the long
// side, on the side `sign` gives (+1: the way the normal points).
int Neighbour(const std::vector<TMarkBlob> &blobs, const std::vector<int> &near, int i, int sign) {
  const TMarkBlob &b = blobs[i];
  // The normal is the long axis turned a quarter turn: `along` runs across the long side and
  // `across` runs along it.
  const double nx = -b.AxisY, ny = b.AxisX, pitch = b.Pitch();
  int best = -1;
  double bestAlong = 0;
  for (int j : near) {
    if (j == i) continue;
    const TMarkBlob &c = blobs[j];
    const double ratio = c.Long / b.Long;
    if (ratio < 0.75 || ratio > 1.33) continue;
    const double dx = c.X - b.X, dy = c.Y - b.Y;
    const double along = sign * (dx * nx + dy * ny), across = dx * b.AxisX + dy * b.AxisY;
    // Up to 2.6 pitches lets one lost mark lie between, and the drift may be at most 0.3 of the
    // distance. With Long 20 and Short 10 the pitch is 18.6, so a spot 11.2 to 48.4 pixels away
    // counts.
    if (along < 0.6 * pitch || along > 2.6 * pitch || std::fabs(across) > 0.3 * along) continue;
    if (best < 0 || along < bestAlong) best = j, bestAlong = along;
  }
  return best;
}

// Spots bucketed on a grid, to look only at those nearby.
class TSpotGrid {
public:
  TSpotGrid(const std::vector<TMarkBlob> &blobs, double cell) : FCell(cell) {
    for (size_t i = 0; i < blobs.size(); ++i) FCells[Key(Cell(blobs[i].X), Cell(blobs[i].Y))].push_back(int(i));
  }
  std::vector<int> Near(double x, double y) const {
    std::vector<int> out;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const auto it = FCells.find(Key(Cell(x) + dx, Cell(y) + dy));
        if (it != FCells.end()) out.insert(out.end(), it->second.begin(), it->second.end());
      }
    return out;
  }

private:
  int Cell(double v) const { return static_cast<int>(std::floor(v / FCell)); }
  static long long Key(int x, int y) { return (static_cast<long long>(x) << 32) ^ static_cast<unsigned>(y); }
  double FCell;
  std::unordered_map<long long, std::vector<int>> FCells;
};

// Rows holds each member's row from 0; Dir is the unit vector from the first member to the last,
// and CX, CY is the centroid.
struct TChain {
  std::vector<int> Members;
  std::vector<int> Rows;
  double Pitch = 0, DirX = 0, DirY = 0, CX = 0, CY = 0;
};

// Rows of a chain's members: each link one row, or more where marks were lost.
void CountRows(const std::vector<TMarkBlob> &blobs, TChain &chain) {
  const std::vector<int> &m = chain.Members;
  // Needs at least two members, which Chains ensures by starting a chain only at a mutual link.
  std::vector<double> length(m.size() - 1);
  double estimate = 0;
  for (size_t k = 0; k + 1 < m.size(); ++k) {
    length[k] = std::hypot(blobs[m[k + 1]].X - blobs[m[k]].X, blobs[m[k + 1]].Y - blobs[m[k]].Y);
    estimate += (blobs[m[k]].Pitch() + blobs[m[k + 1]].Pitch()) / 2;
  }
  estimate /= length.size();
  chain.Rows.assign(1, 0);
  double pitchSum = 0;
  int pitchCount = 0;
  for (size_t k = 0; k < length.size(); ++k) {
    // The pitch here from the single-row links nearby (perspective changes it slowly).
    double sum = 0;
    int n = 0;
    // Only links shorter than 1.45 estimates, taken as one row, within four links either side set
    // the local pitch; with none, the chain's estimate is used.
    for (size_t j = k >= 4 ? k - 4 : 0; j < std::min(length.size(), k + 5); ++j)
      if (length[j] < 1.45 * estimate) sum += length[j], ++n;
    const double local = n ? sum / n : estimate;
    // With a local pitch of 20, a link of 41 counts two rows (one lost mark) and a link of 29
    // counts one; a link never counts fewer than one.
    chain.Rows.push_back(chain.Rows.back() + std::max(1, static_cast<int>(std::lround(length[k] / local))));
    pitchSum += local, ++pitchCount;
  }
  chain.Pitch = pitchSum / pitchCount;
  const TMarkBlob &first = blobs[m.front()], &last = blobs[m.back()];
  const double len = std::hypot(last.X - first.X, last.Y - first.Y);
  chain.DirX = (last.X - first.X) / len, chain.DirY = (last.Y - first.Y) / len;
  for (int i : m) chain.CX += blobs[i].X / m.size(), chain.CY += blobs[i].Y / m.size();
}

std::vector<TChain> Chains(const std::vector<TMarkBlob> &blobs, int rows) {
  double cell = 0;
  for (const TMarkBlob &b : blobs) cell = std::max(cell, 2.6 * b.Pitch());
  // Cells as wide as the farthest reach Neighbour accepts along the normal, and at least 1 so that
  // no blobs or a zero pitch cannot give a zero cell size.
  const TSpotGrid grid(blobs, std::max(cell, 1.0));
  const int n = static_cast<int>(blobs.size());
  std::vector<int> down(n, -1), up(n, -1);
  for (int i = 0; i < n; ++i) down[i] = Neighbour(blobs, grid.Near(blobs[i].X, blobs[i].Y), i, +1);
  for (int i = 0; i < n; ++i) {
    // A link holds only when the lower spot's own nearest upward spot is the one that chose it.
    const int j = down[i];
    if (j >= 0 && Neighbour(blobs, grid.Near(blobs[j].X, blobs[j].Y), j, -1) == i) up[j] = i;
  }
  std::vector<TChain> chains;
  for (int i = 0; i < n; ++i) {
    if (up[i] >= 0 || down[i] < 0 || up[down[i]] != i) continue;
    TChain chain;
    for (int k = i; k >= 0; k = (down[k] >= 0 && up[down[k]] == k) ? down[k] : -1) chain.Members.push_back(k);
    if (static_cast<int>(chain.Members.size()) < rows * 3 / 4) continue;
    CountRows(blobs, chain);
    if (chain.Rows.back() == rows - 1) chains.push_back(std::move(chain));
  }
  return chains;
}

// When turned around, rows are renumbered rows − 1 − row and the order is reversed, so the column
// runs from row 0 as its partner does.
std::vector<TColumnMark> Column(const std::vector<TMarkBlob> &blobs, const TChain &c, bool reversed, int rows) {
  std::vector<TColumnMark> out;
  for (size_t k = 0; k < c.Members.size(); ++k) {
    const TMarkBlob &b = blobs[c.Members[k]];
    out.push_back({b.X, b.Y, reversed ? rows - 1 - c.Rows[k] : c.Rows[k]});
  }
  if (reversed) std::reverse(out.begin(), out.end());
  return out;
}
} // namespace

std::optional<TMarkColumns> FindMarkColumns(const std::vector<TMarkBlob> &blobs, int rows) {
  const std::vector<TChain> chains = Chains(blobs, rows);
  // Of the pairs side by side a sheet's width apart, the widest: the row
  // marks are the sheet's outermost columns.
  int bestA = -1, bestB = -1;
  double bestGap = 0;
  for (size_t a = 0; a < chains.size(); ++a)
    for (size_t b = a + 1; b < chains.size(); ++b) {
      const TChain &p = chains[a], &q = chains[b];
      const double cosine = p.DirX * q.DirX + p.DirY * q.DirY;
      if (std::fabs(cosine) < std::cos(0.3)) continue;
      const double pitch = (p.Pitch + q.Pitch) / 2;
      if (p.Pitch / q.Pitch < 0.6 || p.Pitch / q.Pitch > 1.6) continue;
      const double gap = std::fabs((q.CX - p.CX) * -p.DirY + (q.CY - p.CY) * p.DirX) / pitch;
      const double shift = std::fabs((q.CX - p.CX) * p.DirX + (q.CY - p.CY) * p.DirY) / pitch;
      // Gap and shift are measured in mean pitches: centroids 900 pixels apart across p's
      // direction at pitch 20 give a gap of 45. A pair within 36 to 58 across and 12 along
      // replaces the best only when it is wider.
      if (gap < 36 || gap > 58 || shift > 12 || gap <= bestGap) continue;
      bestA = static_cast<int>(a), bestB = static_cast<int>(b), bestGap = gap;
    }
  if (bestA < 0) return std::nullopt;
  const TChain &p = chains[bestA], &q = chains[bestB];
  const bool flip = p.DirX * q.DirX + p.DirY * q.DirY < 0;
  return TMarkColumns{Column(blobs, p, false, rows), Column(blobs, q, flip, rows)};
}
