#pragma once
// Test support: photos of printed answer sheets as a phone takes them on a
// desk. The sheet (a 200 dpi one-bit page) is tilted away from the camera and
// turned, placed on a cluttered desk, lit unevenly with a soft shadow across
// it, softened by the lens, grained by the sensor and saved as JPEG. Each
// photo is made again bit for bit from its seed.
#include "TBitPage.h"
#include "TGrayImage.h"
#include "uHomography.h"
#include "uPhotoDecode.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

struct TPhotoLook {
  int Width = 1800, Height = 2400;
  double LeastFill = 0.55, MostFill = 0.90; // of the frame's height
  double MostTilt = 15, MostTurn = 10;      // degrees
  double MostFallOff = 0.5;                 // the light's loss across the frame
  double LeastBlur = 0.3, MostBlur = 0.9;   // Gaussian sigma, frame pixels
  int Quality = 80;
  bool Colour = false; // stored with colour planes, as a phone does
};

struct TPhoto {
  std::string Jpeg;
  THomography SheetToFrame; // sheet page pixels to frame pixels
};

namespace photo_detail {
using TRng = std::mt19937;
inline double Uniform(TRng &rng, double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); }

struct TPt {
  double X, Y;
};

// The paper's corners in the frame: tilted about a random axis in its plane,
// seen by a pinhole camera, turned, scaled to the fill and placed.
inline std::vector<TPt> PlacedCorners(TRng &rng, const TPhotoLook &look, double paperW, double paperH) {
  const double pi = std::acos(-1.0);
  const double tilt = Uniform(rng, 0, look.MostTilt) * pi / 180, axis = Uniform(rng, 0, 2 * pi);
  const double turn = Uniform(rng, -look.MostTurn, look.MostTurn) * pi / 180;
  const double ux = std::cos(axis), uy = std::sin(axis), c = std::cos(tilt), s = std::sin(tilt);
  std::vector<TPt> pts;
  for (const TPt p : {TPt{-paperW / 2, -paperH / 2}, TPt{paperW / 2, -paperH / 2}, TPt{paperW / 2, paperH / 2},
                      TPt{-paperW / 2, paperH / 2}}) {
    // Rodrigues' turn about (ux, uy, 0) of the point (x, y, 0).
    const double dot = ux * p.X + uy * p.Y;
    const double x = p.X * c + ux * dot * (1 - c), y = p.Y * c + uy * dot * (1 - c);
    const double z = (ux * p.Y - uy * p.X) * s + 2.2 * paperH;
    const double px = x / z, py = y / z;
    pts.push_back({px * std::cos(turn) - py * std::sin(turn), px * std::sin(turn) + py * std::cos(turn)});
  }
  double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
  for (const TPt &p : pts)
    x0 = std::min(x0, p.X), x1 = std::max(x1, p.X), y0 = std::min(y0, p.Y), y1 = std::max(y1, p.Y);
  const double fill = Uniform(rng, look.LeastFill, look.MostFill);
  const double scale = std::min(fill * look.Height / (y1 - y0), 0.97 * look.Width / (x1 - x0));
  const double ox = Uniform(rng, 0, look.Width - scale * (x1 - x0)),
               oy = Uniform(rng, 0, look.Height - scale * (y1 - y0));
  for (TPt &p : pts) p = {ox + (p.X - x0) * scale, oy + (p.Y - y0) * scale};
  return pts;
}

// A desk: a grain, papers and books, pens, and scattered dark oblongs of
// about a row mark's size, some in short rows.
inline std::vector<float> Desk(TRng &rng, int w, int h, double markPx) {
  std::vector<float> desk(static_cast<size_t>(w) * h);
  const double base = Uniform(rng, 70, 170);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      desk[size_t(y) * w + x] = float(base + 12 * std::sin(x * 0.05 + y * 0.013) * std::sin(y * 0.021));
  const auto box = [&](double cx, double cy, double bw, double bh, double angle, double value) {
    const double ca = std::cos(angle), sa = std::sin(angle), r = std::hypot(bw, bh) / 2;
    for (int y = std::max(0, int(cy - r)); y < std::min(h, int(cy + r) + 1); ++y)
      for (int x = std::max(0, int(cx - r)); x < std::min(w, int(cx + r) + 1); ++x) {
        const double u = (x - cx) * ca + (y - cy) * sa, v = -(x - cx) * sa + (y - cy) * ca;
        if (std::fabs(u) <= bw / 2 && std::fabs(v) <= bh / 2) desk[size_t(y) * w + x] = float(value);
      }
  };
  for (int k = 0; k < 8; ++k)
    box(Uniform(rng, 0, w), Uniform(rng, 0, h), Uniform(rng, 100, 900), Uniform(rng, 100, 900), Uniform(rng, 0, 3.2),
        Uniform(rng, 20, 240));
  for (int k = 0; k < 5; ++k)
    box(Uniform(rng, 0, w), Uniform(rng, 0, h), Uniform(rng, 200, 700), Uniform(rng, 6, 16), Uniform(rng, 0, 3.2),
        Uniform(rng, 10, 60));
  for (int k = 0; k < 250; ++k)
    box(Uniform(rng, 0, w), Uniform(rng, 0, h), markPx * 2.3 * Uniform(rng, 0.8, 1.2), markPx, Uniform(rng, -0.3, 0.3),
        Uniform(rng, 10, 60));
  for (int row = 0; row < 4; ++row) {
    const double x = Uniform(rng, 0, w), y = Uniform(rng, 0, h);
    for (int k = 0; k < 12; ++k) box(x, y + 2 * markPx * k, markPx * 2.3, markPx, 0, 20);
  }
  return desk;
}

// A Gaussian blur along rows then columns.
inline void Blur(std::vector<float> &img, int w, int h, double sigma) {
  const int r = std::max(1, int(std::ceil(3 * sigma)));
  std::vector<float> kernel(2 * r + 1);
  float sum = 0;
  for (int i = -r; i <= r; ++i) sum += kernel[i + r] = float(std::exp(-i * i / (2 * sigma * sigma)));
  for (float &k : kernel) k /= sum;
  std::vector<float> tmp(img.size());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float v = 0;
      for (int i = -r; i <= r; ++i) v += kernel[i + r] * img[size_t(y) * w + std::clamp(x + i, 0, w - 1)];
      tmp[size_t(y) * w + x] = v;
    }
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float v = 0;
      for (int i = -r; i <= r; ++i) v += kernel[i + r] * tmp[size_t(std::clamp(y + i, 0, h - 1)) * w + x];
      img[size_t(y) * w + x] = v;
    }
}

// Ink coverage of the sheet at a page point, bilinear over its pixels.
inline double Ink(const TBitPage &sheet, double x, double y) {
  const int ix = int(std::floor(x - 0.5)), iy = int(std::floor(y - 0.5));
  const double fx = x - 0.5 - ix, fy = y - 0.5 - iy;
  return (1 - fy) * ((1 - fx) * sheet.IsBlack(ix, iy) + fx * sheet.IsBlack(ix + 1, iy)) +
         fy * ((1 - fx) * sheet.IsBlack(ix, iy + 1) + fx * sheet.IsBlack(ix + 1, iy + 1));
}
} // namespace photo_detail

// A photo of `sheet` (one page of paper at its resolution) made from `seed`.
inline TPhoto PhotographSheet(const TBitPage &sheet, uint32_t seed, const TPhotoLook &look = {}) {
  using namespace photo_detail;
  TRng rng(seed);
  const int w = look.Width, h = look.Height;
  const std::vector<TPt> c = PlacedCorners(rng, look, sheet.Width(), sheet.Height());
  const double sw = sheet.Width(), sh = sheet.Height();
  const THomography toFrame = *THomography::Fit(
      {{0, 0, c[0].X, c[0].Y}, {sw, 0, c[1].X, c[1].Y}, {sw, sh, c[2].X, c[2].Y}, {0, sh, c[3].X, c[3].Y}});
  const THomography toSheet = *toFrame.Inverse();
  const double markPx = 0.083 * std::hypot(c[1].X - c[0].X, c[1].Y - c[0].Y) / 8.5;
  std::vector<float> img = Desk(rng, w, h, markPx);
  const double paper = Uniform(rng, 215, 245), ink = Uniform(rng, 20, 50);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // The sheet is drawn finer than the frame shows it: one blended
      // sample a pixel is enough.
      double sx, sy;
      toSheet.Map(x + 0.5, y + 0.5, sx, sy);
      if (sx < 0 || sy < 0 || sx >= sw || sy >= sh) continue;
      img[size_t(y) * w + x] = float(paper - (paper - ink) * Ink(sheet, sx, sy));
    }
  // Light falling off one way, and a soft shadow over part of the frame.
  const double fall = Uniform(rng, 0, look.MostFallOff), fallAngle = Uniform(rng, 0, 6.3);
  const double sa = Uniform(rng, 0, 6.3), sx0 = Uniform(rng, 0.2, 0.8) * w, sy0 = Uniform(rng, 0.2, 0.8) * h;
  const double shade = Uniform(rng, 0.15, 0.35), soft = Uniform(rng, 0.03, 0.08) * h;
  const double span = std::fabs(w * std::cos(fallAngle)) + std::fabs(h * std::sin(fallAngle));
  std::normal_distribution<float> grain(0, float(Uniform(rng, 2, 5)));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const double t = ((x - w / 2.0) * std::cos(fallAngle) + (y - h / 2.0) * std::sin(fallAngle)) / span + 0.5;
      const double d = ((x - sx0) * std::cos(sa) + (y - sy0) * std::sin(sa)) / soft;
      const double shadow = 1 - shade / (1 + std::exp(-d));
      img[size_t(y) * w + x] *= float((1 - fall * t) * shadow);
    }
  Blur(img, w, h, Uniform(rng, look.LeastBlur, look.MostBlur));
  TGrayImage frame;
  frame.Width = w, frame.Height = h;
  frame.Pixels.resize(img.size());
  for (size_t i = 0; i < img.size(); ++i) frame.Pixels[i] = uint8_t(std::clamp(img[i] + grain(rng), 0.0f, 255.0f));
  return {EncodeGrayJpeg(frame, look.Quality, look.Colour), toFrame};
}
