// The generator's maxima, its checks before printing and the print run it
// hands to the output.
#include "TScriptedPrompts.h"
#include "uSheetGenerator.h"

#include <gtest/gtest.h>

namespace {
// Collects the pages as the printer's paper would get them.
class TCollectedOutput : public IReportOutput {
public:
  // Renders the report at letter size, 8.5 by 11 inches, as soon as it is handed over, so each
  // Output call leaves one finished document in Docs and the latest title in Title.
  bool Output(const std::string &title, const TReportMaker &make) override {
    Title = title;
    Docs.push_back(make(8.5, 11));
    return true;
  }
  std::string Title;
  std::vector<TReportDoc> Docs;
};
} // namespace

// Both captions follow the digit count: 330 is three pages of 110 for four digits, 300 three of
// 100 for nine. DigitsChanged hands back the question text, lowered to the new maximum only when
// it is a number above it.
TEST(SheetGenerator, MaximaStartForFourDigitsAndFollowTheDigitCount) {
  TSheetGenerator g;
  EXPECT_EQ(g.MaxQuestionsCaption(), "Max Questions: 330");
  EXPECT_EQ(g.PerPageCaption(), "Max Questions Per Page: 110");
  EXPECT_EQ(g.DigitsChanged(9, "330"), "300"); // lowered to the new maximum
  EXPECT_EQ(g.MaxQuestionsCaption(), "Max Questions: 300");
  EXPECT_EQ(g.PerPageCaption(), "Max Questions Per Page: 100");
  EXPECT_EQ(g.DigitsChanged(5, "300"), "300"); // within 324: kept
  // A digit count of 0 leaves the maxima untouched, so OverallMax still gives the five-digit 324
  // set on the line before.
  EXPECT_EQ(g.DigitsChanged(0, "999"), "999"); // no digit count: nothing changes
  EXPECT_EQ(g.OverallMax(), 324);
  // "1e3" is not read as a number, so it comes back unchanged although 1000 would exceed 330.
  EXPECT_EQ(g.DigitsChanged(4, "1e3"), "1e3"); // not a number: not above the maximum
}

// Checks run digits first, then at least one question, then the maximum. Each bad request yields
// exactly one error prompt and no document.
TEST(SheetGenerator, ChecksInOrderShowOneErrorAndPrintNothing) {
  struct Case {
    std::string Digits, Questions, Message;
  };
  // Digit texts that are empty or outside 4..9 fail first, even when the question count is also
  // bad. Empty, zero or letter-trailed question texts count as no questions. A 26-digit count must
  // still read as above the maximum.
  for (const Case &c : std::vector<Case>{
           {"3", "0", "Invalid number of digits selected for ID number."},
           {"", "10", "Invalid number of digits selected for ID number."},
           {"10", "10", "Invalid number of digits selected for ID number."},
           {"4", "0", "Must have at least one question."},
           {"4", "", "Must have at least one question."},
           {"4", "12a", "Must have at least one question."},
           {"4", "331", "Cannot have more than the maximum number of questions."},
           {"4", "99999999999999999999999999", "Cannot have more than the maximum number of questions."},
       }) {
    TSheetGenerator g;
    TScriptedPrompts prompts;
    TCollectedOutput output;
    EXPECT_FALSE(g.Generate(c.Digits, c.Questions, prompts, output));
    ASSERT_EQ(prompts.Records().size(), 1u) << c.Digits << "/" << c.Questions;
    EXPECT_EQ(prompts.Records()[0].Kind, TMsgKind::Error);
    EXPECT_EQ(prompts.Records()[0].Text, c.Message) << c.Digits << "/" << c.Questions;
    EXPECT_TRUE(output.Docs.empty());
  }
}

// 330 questions at four digits fill exactly three pages of 110. The nine-digit request of 300 also
// takes three pages of 100 and arrives as the second document.
TEST(SheetGenerator, ValidRequestSendsThePrintRun) {
  TSheetGenerator g;
  TScriptedPrompts prompts;
  TCollectedOutput output;
  EXPECT_TRUE(g.Generate("4", "330", prompts, output));
  EXPECT_TRUE(prompts.Records().empty());
  ASSERT_EQ(output.Docs.size(), 1u);
  EXPECT_EQ(output.Docs[0].PageCount(), 3);
  g.DigitsChanged(9, "");
  EXPECT_TRUE(g.Generate("9", "300", prompts, output));
  EXPECT_EQ(output.Docs[1].PageCount(), 3);
}

// CountFromText accepts surrounding spaces, a sign and leading zeros. It gives 0 for empty or
// non-integer text, and it keeps large values large: forty nines still read above a billion.
TEST(SheetGenerator, CountFromText) {
  for (auto [text, value] : std::vector<std::pair<std::string, int64_t>>{
           {"110", 110}, {" 7 ", 7}, {"", 0}, {"abc", 0}, {"1.5", 0}, {"-3", -3}, {"+", 0}, {"0012", 12}})
    EXPECT_EQ(CountFromText(text), value) << text;
  EXPECT_GT(CountFromText(std::string(40, '9')), 1000000000);
}
