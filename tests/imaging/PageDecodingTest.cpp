// A page decoded into storage kept from an earlier page reads exactly as the
// page written, whatever the coding, and never keeps pixels of the page that
// storage held before, also when its file is damaged.
#include "EImageError.h"
#include "LeptonicaPix.h"
#include "uImageFile.h"

#include <gtest/gtest.h>

#include <random>

namespace {
// Salt-and-pepper over a page with runs across word boundaries and a dark
// last column, so that short runs, long runs and the row's end all occur.
TBitPage Speckled(int width, int height, uint32_t seed) {
  TBitPage page(width, height);
  page.FillRect(5, 3, width - 7, 9, true);
  page.FillRect(31, 20, 97, height - 4, true);
  page.FillRect(width - 1, 0, width, height, true);
  std::mt19937 rng(seed);
  for (int i = 0; i < width * height / 50; ++i) {
    const int x = int(rng() % width), y = int(rng() % height);
    page.SetBlack(x, y, !page.IsBlack(x, y));
  }
  return page;
}

std::string Encoded(const TBitPage &page, int format) {
  TPixPtr pix = PixFromPage(page);
  l_uint8 *data = nullptr;
  size_t size = 0;
  if (pixWriteMemTiff(&data, &size, pix.get(), format) != 0) return "";
  std::string bytes(reinterpret_cast<const char *>(data), size);
  lept_free(data);
  return bytes;
}

bool SameBits(const TBitPage &a, const TBitPage &b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int y = 0; y < a.Height(); ++y)
    for (int w = 0; w < a.WordsPerLine(); ++w)
      if (a.Line(y)[w] != b.Line(y)[w]) return false;
  return true;
}

// Storage that held a larger, all-dark page.
TBitPage UsedStorage() {
  TBitPage page(400, 300);
  page.FillRect(0, 0, 400, 300, true);
  return page;
}
} // namespace

TEST(PageDecoding, EveryCodingReadsBitForBitIntoFreshOrUsedStorage) {
  const struct {
    const char *Name;
    int Format;
  } codings[] = {{"Group 4", IFF_TIFF_G4}, {"Group 3", IFF_TIFF_G3}, {"run lengths", IFF_TIFF_RLE},
                 {"PackBits", IFF_TIFF_PACKBITS}, {"LZW", IFF_TIFF_LZW}, {"none", IFF_TIFF}};
  for (const int width : {1700, 64, 33}) {
    const TBitPage page = Speckled(width, 120, uint32_t(width));
    for (const auto &c : codings) {
      const TImageFile file(Encoded(page, c.Format), "sheet.tif");
      TBitPage used = UsedStorage();
      file.PageInto(0, used);
      EXPECT_TRUE(SameBits(file.Page(0), page)) << c.Name << ", " << width;
      EXPECT_TRUE(SameBits(used, page)) << c.Name << ", " << width;
    }
  }
}

TEST(PageDecoding, ADamagedGroupFourPageKeepsNothingOfTheStorage) {
  const TBitPage page = Speckled(1700, 200, 9);
  const std::string bytes = Encoded(page, IFF_TIFF_G4);
  // Leptonica puts the directory after the data: damage inside the data.
  for (const size_t at : {size_t(40), bytes.size() / 3, bytes.size() / 2}) {
    for (const char with : {'\0', '\xff'}) {
      std::string damaged = bytes;
      for (size_t i = at; i < at + 16; ++i) damaged[i] = with;
      const TImageFile file(damaged, "sheet.tif");
      TBitPage fresh, used = UsedStorage();
      bool freshRead = true, usedRead = true;
      try {
        file.PageInto(0, fresh);
      } catch (const EImageError &) {
        freshRead = false;
      }
      try {
        file.PageInto(0, used);
      } catch (const EImageError &) {
        usedRead = false;
      }
      EXPECT_EQ(freshRead, usedRead) << at;
      if (freshRead && usedRead) EXPECT_TRUE(SameBits(fresh, used)) << at << ", " << int(with);
    }
  }
}
