// The print-form reader against a second reading written straight from the
// description of the printed form's reading: plain pixel sums, no shared
// code with the program. Both must give the same text on sheets they have
// not been tuned on, clean, scaled and slightly turned, whether or not the
// reading is right for them. (Scaled and turned sheets do lose answers: the
// right column is placed from the left reference mark, with no row mark
// beside it to follow, and the resolution snaps to the nearest usual one.)
#include "PrintedAnswers.h"
#include "TestSheet.h"
#include "uFPImageScore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <stdexcept>

namespace {
// Reads the printed form independently. A summed-area table gives the black count of any rectangle
// in constant time. Text finds the page edges and the reference marks, then walks the rows and
// follows the row marks on the left to correct any drift.
class TPlainReading {
public:
  // am is the fill threshold in percent, rm the reference-mark threshold (0 falls back to am), and
  // width the paper width in inches used to estimate the resolution.
  TPlainReading(const TBitPage &page, int digits, int questions, double am, double rm, double width)
      : FPage(page), FW(page.Width()), FH(page.Height()), FDigits(digits), FQuestions(questions), FAm(am), FRm(rm),
        FSums(size_t(FW + 1) * (FH + 1), 0) {
    // Sum(x, y) holds the black count of columns 0..x-1 and rows 0..y-1, built by inclusion and
    // exclusion; row 0 and column 0 stay zero.
    for (int y = 0; y < FH; ++y)
      for (int x = 0; x < FW; ++x) Sum(x + 1, y + 1) = Sum(x, y + 1) + Sum(x + 1, y) - Sum(x, y) + page.IsBlack(x, y);
    const int c = int(FW / width);
    // The measured pixels per inch snap to the value paired with the first bound they are under:
    // 1700 pixels over 8.5 inches gives 200, and a 1.03 enlargement gives 1751, that is 206, which
    // is still under 220 and so also 200; 370 or more is kept as measured.
    const int table[][2] = {{120, 100}, {170, 150}, {220, 200}, {250, 240}, {270, 250}, {320, 300}, {370, 350}};
    FR = c;
    for (auto [below, r] : table)
      if (c < below) {
        FR = r;
        break;
      }
  }

  std::string Text() {
    int top = -1, left = -1;
    // The top edge is the first row that is not wholly black, and the left edge the first such
    // column.
    for (int y = 0; y < FH && top < 0; ++y)
      if (Dark(0, y, FW - 1, y) < FW) top = y;
    for (int x = 0; x < FW && left < 0; ++x)
      if (Dark(x, 0, x, FH - 1) < FH) left = x;
    if (top < 0 || left < 0) throw std::runtime_error("edge");
    const int s = T(0.1875);
    int hx, hy;
    // The left reference mark is searched in the left half and the right one in the right half,
    // each within 1.5 inches below the top edge.
    if (!Search(left, top, FW / 2 - s, hx, hy)) throw std::runtime_error("left mark");
    int rx, ry;
    if (!Search(FW / 2, top, FW - s, rx, ry)) throw std::runtime_error("right mark");
    // How far the left mark sits from its place on an exact page, a quarter inch in from each
    // edge; everything after this is placed relative to it.
    const int offX = hx - (left + T(0.25)), offY = hy - (top + T(0.25));
    std::string chars;
    // The left column starts 0.5 inch across and 0.7 inch down, moved by that offset.
    double X = double(offX) / FR + 0.5, Y = double(offY) / FR + 0.7;
    Follow(X, Y);
    // ID rows come first, two per digit, each with five bubbles from 1.09375 inches read as '2'
    // upward; answer rows have six bubbles from 0.59375 inches read as '1' upward.
    for (int i = 0; i < 2 * FDigits; ++i) Row(X, Y, 1.09375, 5, '2', chars);
    // The left column holds 59 rows in all; with 4 digits and 110 questions that leaves 51
    // questions on the left and 59 on the right.
    int leftRows = std::min(59 - 2 * FDigits, FQuestions);
    if (leftRows < 0) leftRows = 0;
    for (int i = 0; i < leftRows; ++i) Row(X, Y, 0.59375, 6, '1', chars);
    X = double(offX) / FR + 4.5, Y = double(offY) / FR + 0.7;
    Follow(X, Y);
    for (int i = 0; i < FQuestions - leftRows; ++i) Row(X, Y, 0.59375, 6, '1', chars);
    // The characters are collected in reading order and given back reversed, between S and E,
    // followed by a CRLF.
    return "S" + std::string(chars.rbegin(), chars.rend()) + "E\r\n";
  }

private:
  // Inches to pixels at the snapped resolution, truncated.
  int T(double inches) const { return int(FR * inches); }
  long &Sum(int x, int y) { return FSums[size_t(y) * (FW + 1) + x]; }
  // Dark pixels of the inclusive window, the page clipped.
  long Dark(int x1, int y1, int x2, int y2) {
    x1 = std::max(x1, 0), y1 = std::max(y1, 0), x2 = std::min(x2, FW - 1), y2 = std::min(y2, FH - 1);
    if (x2 < x1 || y2 < y1) return 0;
    // Inclusion and exclusion over the prefix sums; the +1 turns the inclusive corner into the
    // table's exclusive bound.
    return Sum(x2 + 1, y2 + 1) - Sum(x1, y2 + 1) - Sum(x2 + 1, y1) + Sum(x1, y1);
  }
  // True when at least t percent of the inclusive window is black; the area is not clipped, so any
  // part off the page counts as white, and an inverted window is never dark.
  bool Percent(int x1, int y1, int x2, int y2, double t) {
    if (x2 < x1 || y2 < y1) return false;
    const double area = double(x2 - x1 + 1) * (y2 - y1 + 1);
    return Dark(x1, y1, x2, y2) / area * 100 >= t;
  }
  // Scans down and then across for the first square s + 1 pixels on a side that is dark enough,
  // and reports its top-left corner.
  bool Search(int x0, int y0, int xLimit, int &hx, int &hy) {
    const int s = T(0.1875);
    for (int y = y0; y < y0 + T(1.5); ++y)
      for (int x = x0; x < xLimit; ++x)
        if (Percent(x, y, x + s, y + s, FRm == 0 ? FAm : FRm)) return hx = x, hy = y, true;
    return false;
  }
  // Re-centres X and Y on the row mark beside the bubbles. The strip a..c runs from 0.15625 to
  // 0.03125 inch left of X. At row d it climbs while the strip stays dark, or drops until it turns
  // dark, within 0.0769 inch, to find the mark's top. From that top to one twelfth of an inch
  // lower, it then finds the mark's left edge within one sixth of an inch and sets X so that a
  // falls on that edge. An edge not found in reach leaves the value unchanged.
  void Follow(double &X, double &Y) {
    const int a = int(FR * (X - 0.03125 - 0.125)), c = int(FR * (X - 0.03125)), d = int(FR * Y);
    const int f = int(FR * 0.0769);
    int y;
    if (Percent(a, d, c, d, 50)) {
      y = d - 1;
      while (y >= d - f && Percent(a, y, c, y, 50)) --y;
      if (y >= d - f) Y = double(y + 1) / FR;
      if (y >= d - f) ++y;
    } else {
      y = d + 1;
      while (y <= d + f && !Percent(a, y, c, y, 50)) ++y;
      if (y <= d + f) Y = double(y) / FR;
    }
    const int bottom = int(FR * (Y + 1.0 / 12)), reach = int(FR / 6.0);
    int x;
    if (Percent(a, y, a, bottom, 50)) {
      x = a - 1;
      while (x >= a - reach && Percent(x, y, x, bottom, 50)) --x;
      if (x >= a - reach) X = double(x + 1) / FR + 0.15625;
    } else {
      x = a + 1;
      while (x <= a + reach && !Percent(x, y, x, bottom, 50)) ++x;
      if (x <= a + reach) X = double(x) / FR + 0.15625;
    }
  }
  // Reads n bubbles half an inch apart, each window shifted 0.08 inch right, 0.015 inch in from
  // top and bottom, and padded by two pixels. A blank row gives 'B', one dark bubble its character
  // and more than one 'X'. It then steps down a sixth of an inch and follows the next row mark.
  void Row(double &X, double &Y, double first, int n, char digit, std::string &chars) {
    int filled = 0;
    char c = 'B';
    for (int k = 0; k < n; ++k) {
      const double xb = X + first + 0.5 * k;
      if (Percent(int(FR * (xb + 0.08)) - 2, int(FR * (Y + 0.015)) - 2, int(FR * (xb + 0.194 + 0.08)) + 2,
                  int(FR * (Y + 0.083 - 0.015)) + 2, FAm))
        ++filled, c = char(digit + k);
    }
    chars += filled > 1 ? 'X' : c;
    Y += 1.0 / 6;
    Follow(X, Y);
  }

  const TBitPage &FPage;
  int FW, FH, FDigits, FQuestions;
  double FAm, FRm;
  int FR = 0;
  std::vector<long> FSums;
};

// Nearest-neighbour copies: the page scaled by a factor, or turned by a few
// tenths of a degree about its middle with white brought in at the corners.
TBitPage Scaled(const TBitPage &page, double f) {
  // Each output pixel takes the source pixel at its coordinates divided by f, truncated.
  TBitPage out(int(page.Width() * f), int(page.Height() * f));
  for (int y = 0; y < out.Height(); ++y)
    for (int x = 0; x < out.Width(); ++x)
      if (page.IsBlack(int(x / f), int(y / f))) out.SetBlack(x, y, true);
  return out;
}

TBitPage Turned(const TBitPage &page, double degrees) {
  TBitPage out(page.Width(), page.Height());
  const double a = degrees * M_PI / 180, cx = page.Width() / 2.0, cy = page.Height() / 2.0;
  for (int y = 0; y < out.Height(); ++y)
    for (int x = 0; x < out.Width(); ++x) {
      // The inverse rotation finds where each output pixel came from; sources off the page read
      // white.
      const double sx = cx + (x - cx) * std::cos(a) + (y - cy) * std::sin(a);
      const double sy = cy - (x - cx) * std::sin(a) + (y - cy) * std::cos(a);
      if (page.IsBlack(int(std::floor(sx)), int(std::floor(sy)))) out.SetBlack(x, y, true);
    }
  return out;
}

// A fixed seed gives the same sheet on every run: about one answer in ten is blank, one in ten is
// "BE", and the rest is a single letter from A to F.
TPrintedAnswers RandomAnswers(uint32_t seed) {
  std::mt19937 rng(seed);
  TPrintedAnswers a;
  for (char &c : a.Id) c = char('0' + rng() % 10);
  for (std::string &answer : a.Answers) {
    const int kind = int(rng() % 10);
    answer = kind == 0 ? "" : kind == 1 ? "BE" : std::string(1, char('A' + rng() % 6));
  }
  return a;
}

struct TCase {
  const char *Name;
  int Dpi;
  double Scale, Degrees;
  uint32_t Seed;
};
} // namespace

TEST(PrintFormAgreement, SameTextAsAPlainReadingOnUnseenSheets) {
  const TCase cases[] = {{"clean 200", 200, 1, 0, 101},     {"clean 300", 300, 1, 0, 102},
                         {"enlarged", 200, 1.03, 0, 103},   {"reduced", 300, 0.97, 0, 104},
                         {"turned left", 200, 1, 0.3, 105}, {"turned right", 300, 1, -0.4, 106},
                         {"turned more", 200, 1, 1.0, 107}, {"scaled and turned", 200, 1.02, -0.6, 108}};
  for (const TCase &c : cases) {
    TTestSheet sheet(c.Dpi);
    const TPrintedAnswers answers = RandomAnswers(c.Seed);
    answers.MarkOn(sheet);
    TBitPage page = sheet.Page();
    if (c.Scale != 1) page = Scaled(page, c.Scale);
    if (c.Degrees != 0) page = Turned(page, c.Degrees);
    uFPImageScore::TImageScore score;
    TImagePages image{page};
    score.Recognise(image);
    const std::string text = score.AllPagesText();
    // Both readings use 4 ID digits, 110 questions, a 50 percent fill threshold, a 95 percent mark
    // threshold and 8.5-inch paper.
    EXPECT_EQ(text, TPlainReading(page, 4, 110, 50, 95, 8.5).Text()) << c.Name;
    // Only untouched sheets must also give the right answers; scaled or turned ones need only
    // agree.
    if (c.Scale == 1 && c.Degrees == 0) EXPECT_EQ(text, answers.ExpectedText()) << c.Name;
  }
}
