// Damaged and hostile TIFF files: the pages before a bad page are read, the
// bad page raises a message naming the file and the page, nothing hangs, and
// no page larger than a sheet is ever decoded.
#include "EImageError.h"
#include "TinyTiff.h"
#include "uImageFile.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {
struct TBrokenCase {
  const char *Name;
  std::string Bytes;
  int Pages;        // what the file counts
  int FailingPage;  // 1-based; 0 when every page reads
  const char *Says; // part of the failing page's message
};

std::string Cut(const std::string &bytes, size_t at) { return bytes.substr(0, at); }

std::vector<TBrokenCase> Cases() {
  const TTinyPage plain;
  const std::string three = TinyTiff({plain, plain, plain});
  TTinyPage odd = plain;
  odd.Bits = 3;
  TTinyPage huge = plain;
  huge.Width = huge.Height = 20000;
  TTinyPage wide = plain; // 20 × 25 inches at 200 dots per inch: no sheet is that large
  wide.Width = 4000, wide.Height = 5000;
  TTinyPage empty = plain;
  empty.Width = 0;
  TTinyPage screen = wide; // marked 72 dots per inch, a drawing program's default: inches are not judged
  screen.Dpi = 72;         // from it, so the page is decoded (and found short of data)
  return {
      {"cut inside page 3", Cut(three, three.size() - 150), 3, 3, "is damaged"},
      {"cut inside page 3's directory", Cut(three, three.size() - 20), 3, 3, "is damaged"},
      {"3 bits per sample", TinyTiff({plain, odd, plain}), 3, 2, "cannot read"},
      {"chain back to the first page", TinyTiff({plain, plain, plain}, 0), 3, 0, ""},
      {"page linking to itself", TinyTiff({plain}, 0), 1, 0, ""},
      {"20000 × 20000 page", TinyTiff({plain, huge, plain}), 3, 2,
       "20000 by 20000 pixels, larger than any answer sheet"},
      {"20 × 25 inch page", TinyTiff({wide, plain}), 2, 1, "4000 by 5000 pixels at 200 dots per inch"},
      {"large page at a screen resolution", TinyTiff({screen}), 1, 1, "is damaged"},
      {"page without pixels", TinyTiff({plain, empty}), 2, 2, "is damaged"},
  };
}
} // namespace

TEST(BrokenTiff, PagesBeforeABadPageReadAndTheBadPageIsNamed) {
  for (const TBrokenCase &c : Cases()) {
    const auto start = std::chrono::steady_clock::now();
    const TImageFile file(c.Bytes, "class.tif");
    ASSERT_EQ(file.PageCount(), c.Pages) << c.Name;
    for (int p = 1; p <= file.PageCount(); ++p) {
      if (p != c.FailingPage) {
        EXPECT_NO_THROW(file.Page(p - 1)) << c.Name << ", page " << p;
        continue;
      }
      try {
        file.Page(p - 1);
        ADD_FAILURE() << c.Name << ": page " << p << " read";
      } catch (const EImageError &e) {
        const std::string what = e.what();
        const std::string where = file.PageCount() > 1 ? "Page " + std::to_string(p) + " of the " : "The ";
        EXPECT_EQ(what.find(where + "image file \"class.tif\""), 0u) << c.Name << ": " << what;
        EXPECT_NE(what.find(c.Says), std::string::npos) << c.Name << ": " << what;
      }
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2)) << c.Name;
  }
}

TEST(BrokenTiff, OneBitPagesReadBitForBitAndMinIsBlackIsTurned) {
  TTinyPage page;
  page.Width = 13; // bits past the width must stay clear
  TTinyPage inverted = page;
  inverted.Photometric = 1;
  const TImageFile file(TinyTiff({page, inverted}), "a.tif");
  const TBitPage p = file.Page(0), q = file.Page(1);
  ASSERT_EQ(p.Width(), 13);
  EXPECT_EQ(p.XResolution(), 200);
  EXPECT_EQ(p.CountBlack(0, 0, 13, 8), 8 * 8); // columns 0-3 and 8-11 of each row
  EXPECT_TRUE(p.IsBlack(11, 7));
  EXPECT_FALSE(p.IsBlack(12, 7));
  EXPECT_EQ(q.CountBlack(0, 0, 13, 8), 5 * 8); // columns 4-7 and 12
  EXPECT_TRUE(q.IsBlack(12, 7));
  for (const TBitPage *page : {&p, &q}) EXPECT_EQ(page->Line(0)[0] & (~0u >> 13), 0u);
}
