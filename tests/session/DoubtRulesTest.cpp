// Judging a question's or an ID digit's windows for doubt, and keeping the
// doubtful readings of a sheet as the session takes it in.
#include "SessionFixture.h"
#include "SheetRows.h"
#include "uDoubtRules.h"
#include "uDoubtTable.h"
#include "uScanLine.h"

#include <gtest/gtest.h>

namespace {
// Default-built rules shared by every judging call in this file; all expected reasons and readings
// below assume its default limits.
const TDoubtRules kRules;
// Percent darkness at which a window counts as filled. Filled and TMeasuredSheet::Set both compare
// with >=, so a window of exactly 22 is filled, as the "thin stroke just over" case shows.
constexpr double kThreshold = 22;

// Builds the filled flags that the judging calls take beside the darks, e.g. {2, 100, 3} gives
// {false, true, false}.
std::vector<bool> Filled(const std::vector<float> &dark) {
  std::vector<bool> filled;
  for (float d : dark) filled.push_back(d >= kThreshold);
  return filled;
}

// One expected judgement. Read and Likely are 0-based bubble indexes or kNoMark / kSeveralMarks;
// "clear answer" fills index 1, so both are 1. What labels a failing case.
struct TCase {
  const char *What;
  std::vector<float> Dark;
  const char *Reason; // "" for no doubt
  int Read, Likely;
};

// The windows of one question (bubbles A..F) as the recogniser measured them.
const TCase kQuestionCases[] = {
    {"clear blank", {2, 3, 1, 4, 2, 3}, "", kNoMark, kNoMark},
    {"clear answer", {2, 100, 3, 1, 4, 2}, "", 1, 1},
    {"clear double", {100, 3, 96, 2, 4, 1}, "", kSeveralMarks, kSeveralMarks},
    {"light mark read blank", {2, 3, 17, 2, 4, 1}, "light", kNoMark, 2},
    {"light mark just above paper", {2, 3, 9, 2, 4, 1}, "light", kNoMark, 2},
    {"two light marks alike", {2, 15, 14, 2, 4, 1}, "light", kNoMark, kNoMark},
    {"residue read as an answer", {2, 3, 2, 27, 4, 1}, "faint", 3, 3},
    {"thin stroke just over", {22, 3, 2, 2, 4, 1}, "faint", 0, 0},
    {"tick well over", {2, 3, 2, 40, 4, 1}, "", 3, 3},
    {"answer beside an erasure", {2, 100, 3, 28, 4, 1}, "erased", kSeveralMarks, 1},
    {"answer beside an erasure kept under", {2, 100, 3, 18, 4, 1}, "", 1, 1},
    {"answer and a nearly as dark light one", {2, 30, 3, 20, 4, 1}, "close", 1, 1},
    {"two partial marks", {2, 45, 3, 35, 4, 1}, "close", kSeveralMarks, kSeveralMarks},
    {"solid beside a half erased", {2, 100, 3, 65, 4, 1}, "erased", kSeveralMarks, 1},
};

// Value-parameterised fixture: every entry of kQuestionCases becomes one run of JudgesTheWindows.
class QuestionRules : public ::testing::TestWithParam<TCase> {};
} // namespace

// Besides reason, reading and likely bubble, confidence must stay within 0..1 for every case,
// doubtful or not.
TEST_P(QuestionRules, JudgesTheWindows) {
  const TCase &c = GetParam();
  // The flags come from the same threshold that is passed in, so the reading and the darks never
  // disagree here.
  const TMarkCall call = JudgeQuestion(Filled(c.Dark), c.Dark, kThreshold, kRules);
  EXPECT_EQ(call.Reason, c.Reason) << c.What;
  EXPECT_EQ(call.Read, c.Read) << c.What;
  EXPECT_EQ(call.Likely, c.Likely) << c.What;
  EXPECT_GE(call.Confidence, 0.0);
  EXPECT_LE(call.Confidence, 1.0);
}

// ValuesIn over the array gives one instance per row, fourteen in all.
INSTANTIATE_TEST_SUITE_P(Cases, QuestionRules, ::testing::ValuesIn(kQuestionCases));

// A digit has ten windows. Two filled ones (1 and 7) or none give reason "id" whatever their
// darks, while one solid mark passes. A lone 15 stays below 22 and is reported as light, with its
// position 6 as Likely.
TEST(DoubtRules, AnIdDigitBlankOrDoubledIsAlwaysInDoubt) {
  std::vector<float> blank(10, 2.0f), doubled(10, 2.0f), single(10, 2.0f), light(10, 2.0f);
  doubled[1] = doubled[7] = 100;
  single[4] = 100;
  light[6] = 15;
  EXPECT_EQ(JudgeDigit(Filled(blank), blank, kThreshold, kRules).Reason, "id");
  EXPECT_EQ(JudgeDigit(Filled(doubled), doubled, kThreshold, kRules).Reason, "id");
  EXPECT_FALSE(JudgeDigit(Filled(single), single, kThreshold, kRules).Doubtful());
  const TMarkCall call = JudgeDigit(Filled(light), light, kThreshold, kRules);
  EXPECT_EQ(call.Reason, "light");
  EXPECT_EQ(call.Likely, 6);
}

// Both 10 and 20 stay under 22, so both read blank; the one nearer the threshold must get the
// higher confidence.
TEST(DoubtRules, ConfidenceGrowsAsTheMarkNearsTheThreshold) {
  const std::vector<float> faint{2, 3, 10, 2, 4, 1}, strong{2, 3, 20, 2, 4, 1};
  EXPECT_LT(JudgeQuestion(Filled(faint), faint, kThreshold, kRules).Confidence,
            JudgeQuestion(Filled(strong), strong, kThreshold, kRules).Confidence);
  // No flags and no darks at all is the "unread" case, with confidence exactly zero.
  const std::vector<float> unread;
  const TMarkCall call = JudgeQuestion({}, unread, kThreshold, kRules);
  EXPECT_EQ(call.Reason, "unread");
  EXPECT_EQ(call.Confidence, 0);
}

namespace {
// 59 rows of paper, with chosen windows darker: row (1-based), position
// (1..15, "A".."O"), percent. The row lines follow the threshold.
struct TMeasuredSheet {
  // Rows holds each row's filled letters in the form ConvertRowsToLine takes. Darks starts all 15
  // windows of all 59 rows at 2 percent, plain paper.
  std::vector<std::string> Rows = std::vector<std::string>(59);
  std::vector<std::vector<float>> Darks = std::vector<std::vector<float>>(59, std::vector<float>(15, 2.0f));
  // Changes one window (1-based row and position), then rebuilds that row's letters from all its
  // darks, so Rows and Darks always agree. Returns *this for chaining; Set(9, 3, 100) on a plain
  // row gives "C".
  TMeasuredSheet &Set(int row, int position, float dark) {
    Darks[row - 1][position - 1] = dark;
    Rows[row - 1].clear();
    for (int k = 0; k < 15; ++k)
      if (Darks[row - 1][k] >= kThreshold) Rows[row - 1] += char('A' + k);
    return *this;
  }
  // The ID digits as solid marks (values 0..4 on the group's first row).
  TMeasuredSheet &Id(const std::string &digits) {
    // Digit i owns rows 2i+1 and 2i+2: values 0..4 go on the first, 5..9 on the second, at
    // position 3 + v % 5. For example, "7" at i = 1 lands on row 4, position 5 ("E").
    for (size_t i = 0; i < digits.size(); ++i) {
      const int v = digits[i] - '0';
      Set(2 * int(i) + 1 + (v >= 5), 3 + v % 5, 100);
    }
    return *this;
  }
  // Calls and Line read the same Rows, so a sheet's judgement and its scan line always describe
  // the same marks.
  TSheetCalls Calls(int digits = 4) const { return JudgeSheet(Rows, Darks, digits, kThreshold, kRules); }
  std::string Line(int digits = 4) const { return ConvertRowsToLine(Rows, digits); }
};
} // namespace

TEST(DoubtRules, SheetWindowsBelongToTheQuestionsOfTheScanLine) {
  // With 4 digits the left column's questions 1..51 start on row 9, bubbles
  // "B".."G"; the right column's questions 52..110 on row 1, "J".."O".
  TMeasuredSheet sheet;
  // Row 9 pos 3 (15) is question 1's second bubble, light. Row 59 pos 7 (27) is question 51's
  // sixth bubble, just over, so faint. Row 1 pos 10 (12) is question 52's first bubble, light. Row
  // 59 pos 13 (30) beside pos 15 (100) makes question 110 an erasure. Those are the four doubts.
  sheet.Id("1234").Set(9, 3, 15).Set(59, 7, 27).Set(1, 10, 12).Set(59, 15, 100).Set(59, 13, 30);
  const TSheetCalls calls = sheet.Calls();
  ASSERT_EQ(calls.Digits.size(), 4u);
  ASSERT_EQ(calls.Questions.size(), 110u);
  for (const TMarkCall &digit : calls.Digits) EXPECT_FALSE(digit.Doubtful());
  EXPECT_EQ(calls.Questions[0].Reason, "light");
  EXPECT_EQ(calls.Questions[0].Likely, 1);
  EXPECT_EQ(calls.Questions[50].Reason, "faint");
  EXPECT_EQ(calls.Questions[50].Read, 5);
  EXPECT_EQ(calls.Questions[51].Reason, "light");
  EXPECT_EQ(calls.Questions[51].Likely, 0);
  EXPECT_EQ(calls.Questions[109].Reason, "erased");
  EXPECT_EQ(calls.Questions[109].Likely, 5);
  int doubtful = 0;
  for (const TMarkCall &q : calls.Questions) doubtful += q.Doubtful();
  EXPECT_EQ(doubtful, 4);
}

// "x" with empty darks is a row read without measurements. Row 21 (index 20) holds left question
// 13, at index 21 - 9, and right question 72, at index 51 + 20; index 2 is row 3.
TEST(DoubtRules, ARowWithoutItsMarksIsUnread) {
  TMeasuredSheet sheet;
  sheet.Id("1234");
  sheet.Rows[20] = "x";
  sheet.Darks[20].clear();
  sheet.Rows[2] = "x"; // the second digit's first row
  sheet.Darks[2].clear();
  const TSheetCalls calls = sheet.Calls();
  EXPECT_EQ(calls.Digits[1].Reason, "unread");
  EXPECT_EQ(calls.Questions[21 - 9].Reason, "unread");
  EXPECT_EQ(calls.Questions[51 + 20].Reason, "unread");
}

namespace {
struct TDoubtSession : ::testing::Test, TSessionFixture {
  // 120 questions, so a second sheet's questions from 111 on fit only up to 120.
  TDoubtSession() : TSessionFixture(120) {}
  // Gives every judged sheet the page-file name file + ".page", which the doubts must carry
  // through.
  TJudgedSheet Judged(const TMeasuredSheet &sheet, const std::string &file, int page = 1) const {
    return {file, page, file + ".page", sheet.Calls()};
  }
};
} // namespace

TEST_F(TDoubtSession, DoubtsAreNumberedAsTheRecordTakesTheSheet) {
  // A second sheet of the same ID continues after question 110.
  TMeasuredSheet first, second;
  // Row 9 pos 3 is question 1, bubble index 1, hence Likely "B"; 15 stays under the threshold, so
  // Read is blank.
  first.Id("1234").Set(9, 3, 15);
  // Row 10 pos 4 (27) is question 2, third bubble, faint; it is recorded as 110 + 2 = 112. Row 1
  // pos 12 (17) is question 52, light, and is dropped.
  second.Id("1234").Set(10, 4, 27).Set(1, 12, 17);
  S.IngestStudentLine(first.Line(), Judged(first, "a.tif"));
  S.IngestStudentLine(second.Line(), Judged(second, "b.tif", 2));
  ASSERT_EQ(S.Doubts.size(), 2u); // question 52 of the second sheet would be 162: beyond n
  const TMarkDoubt &a = S.Doubts[0], &b = S.Doubts[1];
  EXPECT_EQ(a.File, "a.tif");
  EXPECT_EQ(a.PageFile, "a.tif.page");
  EXPECT_EQ(a.StudentId, 1234);
  EXPECT_EQ(a.Question, 1);
  EXPECT_EQ(a.SheetQuestion, 1);
  EXPECT_EQ(a.Read, "");
  EXPECT_EQ(a.Likely, "B");
  EXPECT_EQ(a.Reason, "light");
  EXPECT_EQ(b.Page, 2);
  EXPECT_EQ(b.Question, 112);
  EXPECT_EQ(b.SheetQuestion, 2);
  EXPECT_EQ(b.Read, "C");
  EXPECT_EQ(b.Reason, "faint");
  EXPECT_EQ(S.kbmData.AsString("Q112"), "C"); // judging never changes a reading
}

TEST_F(TDoubtSession, ASheetRefusedForItsIdKeepsItsDoubts) {
  TMeasuredSheet sheet;
  // Row 3 pos 6 puts value 3 beside the 2 that Id already set on digit 2's first row. Row 12 pos 2
  // (18) is question 4's first bubble, light. A refused sheet keeps sheet question numbers,
  // StudentId 0, and the ID with "?" at the doubtful digit.
  sheet.Id("1234").Set(3, 6, 100).Set(12, 2, 18); // digit 2 read as 2 and 3
  S.IngestStudentLine(sheet.Line(), Judged(sheet, "c.tif"));
  EXPECT_TRUE(S.kbmData.IsEmpty());
  ASSERT_EQ(S.Doubts.size(), 2u);
  EXPECT_EQ(S.Doubts[0].Question, 0);
  EXPECT_EQ(S.Doubts[0].Digit, 2);
  EXPECT_EQ(S.Doubts[0].Reason, "id");
  EXPECT_EQ(S.Doubts[0].Read, "1?34");
  EXPECT_TRUE(S.Doubts[0].Refused);
  EXPECT_EQ(S.Doubts[0].StudentId, 0);
  EXPECT_EQ(S.Doubts[1].Question, 4);
  EXPECT_TRUE(S.Doubts[1].Refused);
}

TEST_F(TDoubtSession, AnIdNotInTheNamesFileInUseIsInDoubt) {
  // Only ID 1234 is in the names file, so 1235 is unknown once the file is in use.
  S.kbmNames.Append();
  S.kbmNames.SetString("ID", "1234");
  S.kbmNames.SetString("Name", "Ann");
  S.kbmNames.Post();
  TMeasuredSheet known, unknown;
  known.Id("1234");
  unknown.Id("1235");
  S.IngestStudentLine(known.Line(), Judged(known, "k.tif"));
  S.IngestStudentLine(unknown.Line(), Judged(unknown, "u.tif"));
  EXPECT_TRUE(S.Doubts.empty()); // the names file is not in use
  S.UseNamesFile = true;
  S.IngestStudentLine(known.Line(), Judged(known, "k.tif"));
  S.IngestStudentLine(unknown.Line(), Judged(unknown, "u.tif"));
  ASSERT_EQ(S.Doubts.size(), 1u);
  EXPECT_EQ(S.Doubts[0].File, "u.tif");
  EXPECT_EQ(S.Doubts[0].Reason, "id");
  // An unknown ID doubts the whole number, so Digit is 0 and the read ID is kept as the StudentId.
  EXPECT_EQ(S.Doubts[0].Digit, 0);
  EXPECT_EQ(S.Doubts[0].Read, "1235");
  EXPECT_EQ(S.Doubts[0].StudentId, 1235);
}

TEST_F(TDoubtSession, TheTableListsFilesPagesAndQuestionsInOrder) {
  TMeasuredSheet key, page2, page1;
  // The key has question 1 solid ("C") and question 2 light on its first bubble (12), shown as
  // read "-", likely "A".
  key.Set(9, 4, 100).Set(10, 2, 12);
  // Question 1 has A solid and D at 27, so it reads "?" with A likely (erased). Question 51 at 30
  // on bubble F is faint.
  page1.Id("0042").Set(59, 7, 30).Set(9, 2, 100).Set(9, 5, 27);
  page2.Id("1234").Set(2, 13, 18);
  S.IngestMasterLine(key.Line(), Judged(key, "key.tif"));
  S.IngestStudentLine(page2.Line(), Judged(page2, "class.pdf", 2));
  S.IngestStudentLine(page1.Line(), Judged(page1, "class.pdf", 1));
  // Page 1 rows come before page 2 although page 2 was taken first. The ID keeps its leading
  // zeros, the key's row shows "master", and confidence has two decimals.
  EXPECT_EQ(DoubtsTable(S), "File\tPage\tID\tWhat\tRead\tLikely\tReason\tConfidence\r\n"
                            "key.tif\t1\tmaster\t2\t-\tA\tlight\t0.62\r\n"
                            "class.pdf\t1\t0042\t1\t?\tA\terased\t0.81\r\n"
                            "class.pdf\t1\t0042\t51\tF\tF\tfaint\t0.72\r\n"
                            "class.pdf\t2\t1234\t53\t-\tD\tlight\t0.85\r\n");
}
