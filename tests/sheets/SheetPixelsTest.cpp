// The printed geometry to the pixel at 200 dpi: the distances the
// recogniser reads the sheet by.
#include "ReportRaster.h"
#include "uSheetLayout.h"

#include <gtest/gtest.h>

namespace {
struct TBox {
  int X0, Y0, X1, Y1; // exclusive ends
};

class SheetPixels : public ::testing::Test {
protected:
  static void SetUpTestSuite() { FPage = new TBitPage(RenderPageToBits(LayoutAnswerSheets(4, 110), 0, 200)); }
  static void TearDownTestSuite() { delete FPage; }

  // Solid black inside the box and a white ring of one pixel around it.
  static void ExpectSolid(const TBox &b) {
    const TBitPage &p = *FPage;
    EXPECT_EQ(p.CountBlack(b.X0, b.Y0, b.X1, b.Y1), int64_t(b.X1 - b.X0) * (b.Y1 - b.Y0)) << b.X0 << "," << b.Y0;
    EXPECT_EQ(p.CountBlack(b.X0 - 1, b.Y0 - 1, b.X1 + 1, b.Y1 + 1) - p.CountBlack(b.X0, b.Y0, b.X1, b.Y1), 0)
        << b.X0 << "," << b.Y0;
  }
  static TBitPage *FPage;
};
TBitPage *SheetPixels::FPage = nullptr;
} // namespace

TEST_F(SheetPixels, ReferenceSquares) {
  ExpectSolid({50, 50, 100, 100});
  ExpectSolid({1600, 50, 1650, 100});
}

// Left marks from 0.29875 to 0.49275 inch, right ones from 8.0 to 8.194;
// 0.083 inch high from 0.7 + r/6 inch, including rows whose top lands
// exactly on a pixel (r = 45: 1640).
TEST_F(SheetPixels, RowMarksOnBothSides) {
  for (auto [r, top, bottom] :
       std::vector<std::array<int, 3>>{{0, 140, 156}, {1, 173, 189}, {45, 1640, 1656}, {58, 2073, 2089}}) {
    ExpectSolid({59, top, 98, bottom});
    ExpectSolid({1600, top, 1638, bottom});
  }
}

// The box of a bubble item at X on row top Y spans X + 0.08 .. X + 0.274
// across and Y .. Y + 0.083 down: one-pixel outline, white inside.
TEST_F(SheetPixels, BubbleBoxes) {
  const TBitPage &p = *FPage;
  for (TBox b : std::vector<TBox>{{234, 406, 273, 423},    // question 1, A (row 9 of the left column)
                                  {1534, 173, 1573, 189},  // question 53, F (right column, row 2)
                                  {334, 140, 373, 156}}) { // first digit's "0"
    int midX = (b.X0 + b.X1) / 2, midY = (b.Y0 + b.Y1) / 2;
    EXPECT_TRUE(p.IsBlack(midX, b.Y0)) << b.X0 << "," << b.Y0;
    EXPECT_TRUE(p.IsBlack(midX, b.Y1 - 1)) << b.X0 << "," << b.Y0;
    EXPECT_TRUE(p.IsBlack(b.X0, midY)) << b.X0 << "," << b.Y0;
    EXPECT_TRUE(p.IsBlack(b.X1 - 1, midY)) << b.X0 << "," << b.Y0;
    EXPECT_FALSE(p.IsBlack(b.X0 - 1, midY) || p.IsBlack(b.X1, midY) || p.IsBlack(midX, b.Y0 - 1) ||
                 p.IsBlack(midX, b.Y1))
        << b.X0 << "," << b.Y0;
    // White inside, clear of the rounded corners.
    EXPECT_EQ(p.CountBlack(b.X0 + 7, b.Y0 + 2, b.X1 - 7, b.Y1 - 2), 0) << b.X0 << "," << b.Y0;
    EXPECT_EQ(p.CountBlack(b.X0 + 2, b.Y0 + 6, b.X1 - 2, b.Y1 - 6), 0) << b.X0 << "," << b.Y0;
  }
}

// Question 2's box (row 10, top 440) is dotted: about every other pixel of
// its top side; question 1's is solid.
TEST_F(SheetPixels, DottedOutlinesShowEveryOtherPixel) {
  const TBitPage &p = *FPage;
  EXPECT_EQ(p.CountBlack(244, 406, 264, 407), 20);
  int64_t dotted = p.CountBlack(244, 440, 264, 441);
  EXPECT_GE(dotted, 8);
  EXPECT_LE(dotted, 12);
}
