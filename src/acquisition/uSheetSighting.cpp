// The sheet finder: the row-mark columns give a hundred-odd points whose
// places on the paper are known; a perspective map fitted to them robustly
// (random samples of four, the map most points agree with, refitted to
// those) says where the sheet lies, and the reference squares at the top
// corners confirm which end is up.
#include "uSheetSighting.h"

#include "uHomography.h"
#include "uMarkColumns.h"
#include "uSheetGeometry.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace {
namespace G = SheetGeometry;

constexpr double kPaperWidth = 8.5, kPaperHeight = 11.0;
constexpr double kInlierInches = 0.04;

struct TPoint {
  double X, Y;
};

// The picture shrunk `f` times each way, each pixel the mean of f × f.
TGrayImage Reduced(const TGrayImage &g, int f) {
  TGrayImage r;
  r.Width = g.Width / f, r.Height = g.Height / f;
  r.Pixels.resize(static_cast<size_t>(r.Width) * r.Height);
  std::vector<uint32_t> sums(r.Width);
  for (int y = 0; y < r.Height; ++y) {
    std::fill(sums.begin(), sums.end(), 0);
    for (int k = 0; k < f; ++k) {
      const uint8_t *row = g.Row(f * y + k);
      for (int x = 0; x < r.Width; ++x)
        for (int i = 0; i < f; ++i) sums[x] += row[f * x + i];
    }
    uint8_t *out = r.Row(y);
    for (int x = 0; x < r.Width; ++x) out[x] = static_cast<uint8_t>((sums[x] + f * f / 2) / (f * f));
  }
  return r;
}

// Picture points and their places on the sheet; `left` holds the left column.
std::vector<TPointPair> Pairs(const std::vector<TColumnMark> &left, const std::vector<TColumnMark> &right) {
  std::vector<TPointPair> pairs;
  const double dy = G::RowMarkHeight / 2;
  for (const TColumnMark &m : left)
    pairs.push_back({m.X, m.Y, G::LeftRowMarkX + G::RowMarkWidth / 2, G::RowTop(m.Row) + dy});
  for (const TColumnMark &m : right)
    pairs.push_back({m.X, m.Y, G::RightRowMarkX + G::RowMarkWidth / 2, G::RowTop(m.Row) + dy});
  return pairs;
}

std::vector<TPointPair> Agreeing(const THomography &h, const std::vector<TPointPair> &pairs) {
  std::vector<TPointPair> in;
  for (const TPointPair &p : pairs) {
    double x, y;
    h.Map(p.FromX, p.FromY, x, y);
    if (std::hypot(x - p.ToX, y - p.ToY) < kInlierInches) in.push_back(p);
  }
  return in;
}

// Picture → sheet, from the pairs most of them agree with.
std::optional<THomography> RobustFit(const std::vector<TPointPair> &pairs, size_t &agreeing) {
  std::mt19937 rng(12345);
  const size_t half = pairs.size() / 2; // the left column first, then the right
  std::optional<THomography> best;
  size_t bestCount = 0;
  for (int round = 0; round < 120; ++round) {
    // One point from each half of each column keeps the four well spread.
    std::vector<TPointPair> sample;
    for (int q = 0; q < 4; ++q) {
      const size_t from = (q / 2) * half, count = (q / 2) ? pairs.size() - half : half;
      const size_t lo = from + (q % 2) * (count / 2), n = (q % 2) ? count - count / 2 : count / 2;
      if (n == 0) return std::nullopt;
      sample.push_back(pairs[lo + rng() % n]);
    }
    const std::optional<THomography> h = THomography::Fit(sample);
    if (!h) continue;
    const size_t count = Agreeing(*h, pairs).size();
    if (count > bestCount) bestCount = count, best = h;
  }
  if (!best) return std::nullopt;
  for (int refit = 0; refit < 2; ++refit) {
    const std::optional<THomography> h = THomography::Fit(Agreeing(*best, pairs));
    if (!h) break;
    best = h;
  }
  agreeing = Agreeing(*best, pairs).size();
  return best;
}

// Mean brightness of a square `size` inches wide centred at a sheet point.
double MeanAt(const TGrayImage &g, const THomography &toPicture, double cx, double cy, double size) {
  double sum = 0;
  int n = 0;
  for (int j = 0; j < 5; ++j)
    for (int i = 0; i < 5; ++i) {
      double x, y;
      toPicture.Map(cx + size * (i / 4.0 - 0.5), cy + size * (j / 4.0 - 0.5), x, y);
      if (x < 0 || y < 0 || x >= g.Width || y >= g.Height) continue;
      sum += g.At(static_cast<int>(x), static_cast<int>(y)), ++n;
    }
  return n ? sum / n : 255;
}

// Both reference squares dark against the paper just below them.
bool SquaresShow(const TGrayImage &g, const THomography &toPicture) {
  for (double x : {G::LeftRefSquareX, G::RightRefSquareX}) {
    const double cx = x + G::RefSquareSize / 2, cy = G::RefSquareTop + G::RefSquareSize / 2;
    const double square = MeanAt(g, toPicture, cx, cy, 0.15);
    const double paper = MeanAt(g, toPicture, cx, G::RefSquareTop + G::RefSquareSize + 0.1, 0.08);
    if (square > 0.6 * paper) return false;
  }
  return true;
}

double Distance(const THomography &h, TPoint a, TPoint b) {
  double ax, ay, bx, by;
  h.Map(a.X, a.Y, ax, ay);
  h.Map(b.X, b.Y, bx, by);
  return std::hypot(bx - ax, by - ay);
}

// The resolution the sheet has at its smallest edge.
double LeastDpi(const THomography &toPicture) {
  const double w = kPaperWidth, h = kPaperHeight;
  return std::min({Distance(toPicture, {0, 0}, {w, 0}) / w, Distance(toPicture, {0, h}, {w, h}) / w,
                   Distance(toPicture, {0, 0}, {0, h}) / h, Distance(toPicture, {w, 0}, {w, h}) / h});
}

struct TFit {
  THomography ToPicture;
  double Confidence = 0;
};

// The sheet with column `a` on the left (the columns' first ends at the top)
// or turned half round.
std::optional<TFit> FitWay(const TGrayImage &g, const TMarkColumns &c, bool turned, int rows) {
  std::vector<TColumnMark> a = c.A, b = c.B;
  if (turned) {
    for (auto *column : {&a, &b}) {
      for (TColumnMark &m : *column) m.Row = rows - 1 - m.Row;
    }
  }
  // Down the sheet, the left column lies to the left: the turn from the
  // columns' direction to the way across is clockwise on the picture.
  const TColumnMark &a0 = a.front(), &a1 = a.back();
  const double dx = (a1.X - a0.X) * (turned ? -1 : 1), dy = (a1.Y - a0.Y) * (turned ? -1 : 1);
  const double acrossX = b.front().X - a0.X, acrossY = b.front().Y - a0.Y;
  if (dx * acrossY - dy * acrossX > 0) std::swap(a, b);
  const std::vector<TPointPair> pairs = Pairs(a, b);
  size_t agreeing = 0;
  const std::optional<THomography> toSheet = RobustFit(pairs, agreeing);
  if (!toSheet) return std::nullopt;
  const std::optional<THomography> toPicture = toSheet->Inverse();
  if (!toPicture || !SquaresShow(g, *toPicture)) return std::nullopt;
  return TFit{*toPicture, static_cast<double>(agreeing) / (2.0 * rows)};
}

TSheetSighting NotFound(const std::string &why) {
  TSheetSighting s;
  s.Why = why;
  return s;
}
} // namespace

namespace {
// The sheet in the picture shrunk `f` times (1: as it is), its map scaled
// back to the picture's pixels.
std::optional<TFit> FitAtScale(const TGrayImage &picture, int f, std::string &why) {
  const TGrayImage reduced = f > 1 ? Reduced(picture, f) : TGrayImage{};
  const TGrayImage &g = f > 1 ? reduced : picture;
  const std::optional<TMarkColumns> columns = FindMarkColumns(FindMarkBlobs(g), G::Rows);
  if (!columns) {
    why = "No sheet found in the picture: the row marks down its sides were not seen.";
    return std::nullopt;
  }
  std::optional<TFit> fit = FitWay(g, *columns, false, G::Rows);
  if (!fit) fit = FitWay(g, *columns, true, G::Rows);
  if (!fit) {
    why = "No sheet found in the picture: the reference squares at its top were not seen.";
    return std::nullopt;
  }
  std::array<double, 9> m = fit->ToPicture.Matrix();
  for (int i = 0; i < 6; ++i) m[i] *= f;
  fit->ToPicture = THomography(m);
  return fit;
}
} // namespace

TSheetSighting SightSheet(const TGrayImage &picture) {
  if (picture.Width < 64 || picture.Height < 64) return NotFound("No sheet found in the picture.");
  // Large photos are looked at shrunk first, which is much quicker; a sheet
  // small in the frame is looked for again at more detail.
  std::string why;
  std::optional<TFit> fit;
  const int longSide = std::max(picture.Width, picture.Height);
  for (int f : {4, 2, 1}) {
    if (f > 1 && longSide / f < 800) continue;
    if ((fit = FitAtScale(picture, f, why))) break;
  }
  if (!fit) return NotFound(why);
  TSheetSighting s;
  s.SheetToPicture = fit->ToPicture.Matrix();
  const THomography &toPicture = fit->ToPicture;
  s.Confidence = fit->Confidence;
  s.Found = s.Confidence >= kLeastSightingConfidence;
  if (!s.Found) s.Why = "The sheet in the picture could not be made out with confidence.";
  s.Dpi = LeastDpi(toPicture);
  const double corners[4][2] = {{0, 0}, {kPaperWidth, 0}, {kPaperWidth, kPaperHeight}, {0, kPaperHeight}};
  for (int k = 0; k < 4; ++k) toPicture.Map(corners[k][0], corners[k][1], s.Corners[2 * k], s.Corners[2 * k + 1]);
  return s;
}
