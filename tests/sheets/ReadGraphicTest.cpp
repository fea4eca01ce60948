// The diagnostic fields as the print-form reader's settings.
#include "uReadGraphic.h"

#include <gtest/gtest.h>

// Defaults, as the second case shows, are 4 digits, 110 questions, AM 33, RM 95 and width 8.5. In
// the third case, padded " 5 " still reads as 5, a count too large for an integer falls back to
// 110, and "1e1" reads as 10.
TEST(ReadGraphic, FieldsThatAreNotNumbersTakeTheirDefaults) {
  struct {
    TReadGraphicFields Fields;
    int Digits, Questions;
    double Am, Rm, Width;
  } cases[] = {
      {{"6", "20", "40.5", "70", "8"}, 6, 20, 40.5, 70, 8},
      {{"x", "", "abc", "9o", "wide"}, 4, 110, 33, 95, 8.5},
      {{" 5 ", "99999999999", "-", "1e1", "11"}, 5, 110, 33, 10, 11},
  };
  for (const auto &c : cases) {
    uFPImageScore::TImageScore score;
    // SetUpReader writes the parsed fields into a fresh score each time, so no case sees another's
    // values; the streamed field text names the input that failed.
    SetUpReader(score, c.Fields);
    EXPECT_EQ(score.Digits(), c.Digits) << c.Fields.Digits;
    EXPECT_EQ(score.Questions(), c.Questions) << c.Fields.Questions;
    EXPECT_EQ(score.AMThreshold(), c.Am) << c.Fields.AMThreshold;
    EXPECT_EQ(score.RMThreshold(), c.Rm) << c.Fields.RMThreshold;
    EXPECT_EQ(score.PageWidth(), c.Width) << c.Fields.PageWidth;
  }
}
