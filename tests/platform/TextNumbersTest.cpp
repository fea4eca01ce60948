#include "TextNumbers.h"
#include "TScriptedPrompts.h"

#include <gtest/gtest.h>

TEST(TextNumbers, GeneralFormat) {
  struct Case {
    double x;
    int precision;
    const char *text;
  } cases[] = {
      {17, 10, "17"},
      {17.25, 10, "17.25"},
      {2.5, 15, "2.5"},
      {0.1 + 0.2, 15, "0.3"},
      {66.7, 10, "66.7"},
      {-1.5, 10, "-1.5"},
      {0.00001, 10, "0.00001"},
      {0.000001, 10, "1E-6"},
      {12345678901.0, 10, "1.23456789E10"},
      {1234567890, 10, "1234567890"},
      {0, 10, "0"},
  };
  for (const auto &c : cases) EXPECT_EQ(FormatGeneral(c.x, c.precision), c.text) << c.x;
}

TEST(TextNumbers, ReadingFallsBackOnAnythingNotANumber) {
  EXPECT_EQ(TextToFloat(" 2.5 ", 0), 2.5);
  EXPECT_EQ(TextToFloat("2.5x", 0), 0);
  EXPECT_EQ(TextToFloat("", 7), 7);
  EXPECT_EQ(TextToFloat("2,5", 0), 0); // the point is the only separator
  EXPECT_EQ(TextToInt64("0042", 0), 42);
  EXPECT_EQ(TextToInt64("12a", -1), -1);
  EXPECT_EQ(RoundHalfEven(62.5), 62);
  EXPECT_EQ(RoundHalfEven(63.5), 64);
  EXPECT_EQ(RoundHalfEven(-0.5), 0);
  EXPECT_EQ(RoundHalfEven(894.7), 895);
}

TEST(ScriptedPrompts, AnswersInOrderAndRecordsEveryText) {
  TScriptedPrompts p;
  p.Answer(TMsgResult::No).Answer(std::optional<std::string>("/tmp/x"));
  EXPECT_FALSE(Confirm(p, "Sure?"));
  EXPECT_EQ(p.OpenFile("Open", "*", "/tmp"), "/tmp/x");
  ShowError(p, "Bad");
  EXPECT_THROW(Confirm(p, "Again?"), std::logic_error);
  EXPECT_EQ(p.Messages(), (std::vector<std::string>{"Sure?", "Bad", "Again?"}));
  EXPECT_EQ(p.Records()[2].Kind, TMsgKind::Error);
}
