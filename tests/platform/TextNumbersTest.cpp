/*
 * Checks number text that ignores the locale. It covers general and fixed formatting without
 * negative zero, strict reading of plain decimals with a fallback value, and half-to-even
 * rounding. It also covers TScriptedPrompts, which answers prompts from a queue and records what
 * they showed.
 */
#include "TextNumbers.h"
#include "TScriptedPrompts.h"

#include <clocale>
#include <gtest/gtest.h>
#include <optional>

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
  // General format switches to a capital-E exponent below 0.00001 and when the integer digits
  // exceed the precision, so 1234567890 stays plain at 10 digits while 12345678901 does not.
  for (const auto &c : cases) EXPECT_EQ(FormatGeneral(c.x, c.precision), c.text) << c.x;
}

TEST(TextNumbers, NeverPrintsNegativeZero) {
  // Values that round to zero print as positive zero; -0.005001 rounds away to -0.01, while -0.004
  // does not.
  EXPECT_EQ(FormatFixed(-1e-9, 2), "0.00");
  EXPECT_EQ(FormatFixed(-0.0, 1), "0.0");
  EXPECT_EQ(FormatFixed(-0.004, 2), "0.00");
  EXPECT_EQ(FormatFixed(-0.005001, 2), "-0.01");
  EXPECT_EQ(FormatGeneral(-0.0, 10), "0");
  EXPECT_EQ(FormatGeneral(-1e-12, 10), "-1E-12"); // tiny is not zero
}

// Only plain decimal numbers are numbers; everything else takes the fallback.
TEST(TextNumbers, ReadsOnlyPlainDecimalNumbers) {
  struct Case {
    const char *text;
    std::optional<double> value;
  } cases[] = {
      {"2.5", 2.5},  {" -2.5 ", -2.5}, {"+3", 3},        {".5", 0.5},   {"5.", 5},         {"1.5E-6", 1.5e-6},
      {"1e3", 1000}, {"nan", {}},      {"NaN", {}},      {"inf", {}},   {"-Infinity", {}}, {"infinity", {}},
      {"0x10", {}},  {"+-5", {}},      {"1e", {}},       {"1e400", {}}, {"2,5", {}},       {".", {}},
      {"", {}},      {"1 2", {}},      {"nan(123)", {}}, {"-", {}},     {"1.2.3", {}},     {"\t7\r\n", 7},
  };
  // Each case is checked both ways: ReadFloatText gives nullopt for a non-number, and TextToFloat
  // returns the fallback -99 instead.
  for (const auto &c : cases) {
    EXPECT_EQ(ReadFloatText(c.text), c.value) << c.text;
    EXPECT_EQ(TextToFloat(c.text, -99), c.value.value_or(-99)) << c.text;
  }
  EXPECT_EQ(ReadIntegerText("0042"), 42);
  EXPECT_EQ(ReadIntegerText("-7"), -7);
  // Integers refuse points, exponents, doubled signs and values too large to hold.
  for (const char *text : {"1.0", "1e3", "+-1", "nan", "99999999999999999999", ""})
    EXPECT_EQ(ReadIntegerText(text), std::nullopt) << text;
}

// A program runs in the user's locale (a Qt application sets it); numbers
// must still be written and read with the point.
TEST(TextNumbers, IgnoreTheLocale) {
  struct TRestore {
    // Restores the caller's locale on every way out, the skip included.
    std::string Saved = setlocale(LC_ALL, nullptr);
    ~TRestore() { setlocale(LC_ALL, Saved.c_str()); }
  } restore;
  // German uses the comma as its decimal separator, so any conversion that followed the locale
  // would fail these checks.
  if (!setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "the locale de_DE.UTF-8 is not installed";
  EXPECT_EQ(FloatToText(2.5), "2.5");
  EXPECT_EQ(FormatGeneral(1.5e-6, 10), "1.5E-6");
  EXPECT_EQ(FormatFixed(2.0 / 3, 2), "0.67");
  EXPECT_EQ(TextToFloat("2.5", 0), 2.5);
  EXPECT_EQ(TextToFloat("2,5", 0), 0);
}

TEST(TextNumbers, ReadingFallsBackOnAnythingNotANumber) {
  EXPECT_EQ(TextToFloat(" 2.5 ", 0), 2.5);
  EXPECT_EQ(TextToFloat("2.5x", 0), 0);
  EXPECT_EQ(TextToFloat("", 7), 7);
  EXPECT_EQ(TextToFloat("2,5", 0), 0); // the point is the only separator
  EXPECT_EQ(TextToInt64("0042", 0), 42);
  EXPECT_EQ(TextToInt64("12a", -1), -1);
  // Halves go to the even neighbour, so 62.5 gives 62, 63.5 gives 64 and -0.5 gives 0; other
  // fractions round to the nearest.
  EXPECT_EQ(RoundHalfEven(62.5), 62);
  EXPECT_EQ(RoundHalfEven(63.5), 64);
  EXPECT_EQ(RoundHalfEven(-0.5), 0);
  EXPECT_EQ(RoundHalfEven(894.7), 895);
}

TEST(ScriptedPrompts, AnswersInOrderAndRecordsEveryText) {
  TScriptedPrompts p;
  // Answers are used in call order: No for the first Confirm, then the path for the file dialog;
  // the third prompt finds no answer left and throws.
  p.Answer(TMsgResult::No).Answer(std::optional<std::string>("/tmp/x"));
  EXPECT_FALSE(Confirm(p, "Sure?"));
  EXPECT_EQ(p.OpenFile("Open", "*", "/tmp"), "/tmp/x");
  ShowError(p, "Bad");
  EXPECT_THROW(Confirm(p, "Again?"), std::logic_error);
  // The prompt that threw is still recorded.
  EXPECT_EQ(p.Messages(), (std::vector<std::string>{"Sure?", "Bad", "Again?"}));
  EXPECT_EQ(p.Records()[2].Kind, TMsgKind::Error);
}
