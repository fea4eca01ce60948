#pragma once
// Test support: the marks students really make in a bubble, as a one-bit scan
// shows them. A light pencil scans as scattered dots, a half-erased answer as
// a thin residue, a tick or a slash as a stroke across the bubble, a hurried
// fill as part of the bubble. Each mark is a kind with a strength, drawn with
// its own seed so that a class of sheets can be made again bit for bit.
#include "TestSheet.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

enum class TMarkKind {
  Solid,   // a bubble filled in
  Shaded,  // dots over the whole bubble, `Strength` of its pixels: light pencil, residue, an erasure
  Tick,    // a check mark, `Strength` inches wide
  Slash,   // one stroke corner to corner, `Strength` inches wide
  Cross,   // two strokes corner to corner, `Strength` inches wide
  Partial, // the left `Strength` of the bubble filled
  Dot,     // a round blot in the middle, `Strength` inches across
};

struct TPencilMark {
  TMarkKind Kind = TMarkKind::Solid;
  double Strength = 1;
  uint32_t Seed = 1;
};

inline std::string MarkName(const TPencilMark &m) {
  static const char *const kNames[] = {"solid", "shaded", "tick", "slash", "cross", "partial", "dot"};
  return std::string(kNames[static_cast<int>(m.Kind)]) + " " + std::to_string(m.Strength);
}

namespace pencil_detail {
constexpr double kWidth = 0.17, kHeight = 0.083; // the bubble's pencil area, inches

struct TPoint {
  double X, Y;
};

// Distance in inches from (x, y) to the segment a..b.
inline double SegmentDistance(double x, double y, TPoint a, TPoint b) {
  const double dx = b.X - a.X, dy = b.Y - a.Y;
  const double t = std::clamp(((x - a.X) * dx + (y - a.Y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
  return std::hypot(x - a.X - t * dx, y - a.Y - t * dy);
}

// A stroke through points given in bubble units (0..1 across, 0..1 down).
inline bool OnStroke(double u, double v, const std::vector<TPoint> &points, double width) {
  const double x = u * kWidth, y = v * kHeight;
  for (size_t i = 1; i < points.size(); ++i) {
    const TPoint a{points[i - 1].X * kWidth, points[i - 1].Y * kHeight};
    const TPoint b{points[i].X * kWidth, points[i].Y * kHeight};
    if (SegmentDistance(x, y, a, b) <= width / 2) return true;
  }
  return false;
}
} // namespace pencil_detail

inline void Pencil(TTestSheet &sheet, int row, int position, const TPencilMark &mark) {
  using namespace pencil_detail;
  const double s = mark.Strength;
  switch (mark.Kind) {
  case TMarkKind::Solid:
    sheet.Fill(row, position);
    return;
  case TMarkKind::Shaded: {
    std::mt19937 rng(mark.Seed);
    std::uniform_real_distribution<double> coin(0, 1);
    sheet.Ink(row, position, [&](double, double) { return coin(rng) < s; });
    return;
  }
  case TMarkKind::Tick:
    sheet.Ink(row, position, [s](double u, double v) {
      return OnStroke(u, v, {{0.2, 0.45}, {0.4, 0.9}, {0.85, 0.05}}, s);
    });
    return;
  case TMarkKind::Slash:
    sheet.Ink(row, position, [s](double u, double v) { return OnStroke(u, v, {{0.05, 0.95}, {0.95, 0.05}}, s); });
    return;
  case TMarkKind::Cross:
    sheet.Ink(row, position, [s](double u, double v) {
      return OnStroke(u, v, {{0.05, 0.95}, {0.95, 0.05}}, s) || OnStroke(u, v, {{0.05, 0.05}, {0.95, 0.95}}, s);
    });
    return;
  case TMarkKind::Partial:
    sheet.Ink(row, position, [s](double u, double) { return u < s; });
    return;
  case TMarkKind::Dot:
    sheet.Ink(row, position,
              [s](double u, double v) { return std::hypot((u - 0.5) * kWidth, (v - 0.5) * kHeight) <= s / 2; });
    return;
  }
}
