// Photos of filled sheets as phones take them on a desk, read through the
// photo stage and the unchanged reader. The seeds here were never used while
// the finder and its limits were tuned.
#include "PhotoSheets.h"

#include <gtest/gtest.h>

TEST(PhotoCorpus, FilledSheetsAreScoredAsMeantOrRefusedByName) {
  int meant = 0, refused = 0;
  const int count = 40;
  for (uint32_t seed = 90001; seed < 90001 + count; ++seed) {
    const TBitPage sheet = SeededStudentSheet(seed);
    const std::string name = "photo" + std::to_string(seed) + ".jpg";
    const TPhotoOutcome read = ReadPhoto(PhotographSheet(sheet, seed).Jpeg, name);
    if (!read.Line) {
      ++refused;
      EXPECT_NE(read.Refusal.find("\"" + name + "\""), std::string::npos) << read.Refusal;
      continue;
    }
    // Never a wrong score: a photo is read exactly as its sheet or not at all.
    ASSERT_EQ(*read.Line, ScanLineOf(sheet)) << name;
    ++meant;
  }
  EXPECT_GE(meant * 100, 95 * count) << refused << " refused";
}
