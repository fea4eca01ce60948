// Teacher corrections, overrides applied to scan lines before intake, and
// the review list that walks the doubts.
#include "EUserError.h"
#include "SessionColors.h"
#include "SessionFixture.h"
#include "SheetRows.h"
#include "uCorrections.h"
#include "uReviewList.h"
#include "uScanLine.h"
#include "uSheetOverrides.h"

#include <gtest/gtest.h>

namespace {
// Four questions with the key A B C D. Record 1 (ID 1111) is right on questions 1 and 2 only, so
// it starts at 2/4; record 2 (ID 2222) holds A C C D.
struct TCorrectionFixture : TSessionFixture {
  TCorrectionFixture() : TSessionFixture(4) {
    S.CorrectionUser = "teacher1";
    SetMaster({"A", "B", "C", "D"});
    Add(1, 1111, {"A", "B", "-", "?"});
    Add(2, 2222, {"A", "C", "C", "D"});
  }
  void Add(int64_t recNo, int64_t id, const std::vector<std::string> &answers) {
    S.kbmData.Append();
    S.kbmData.SetInteger("RecNo", recNo);
    S.kbmData.SetInteger("IDNo", id);
    for (size_t i = 0; i < answers.size(); ++i) S.kbmData.SetString("Q" + std::to_string(i + 1), answers[i]);
    S.kbmData.Post();
  }
  // A doubt on page 2 of class.pdf: read as blank, likely C with confidence 0.8. The comma
  // operator chains the field assignments into one statement.
  TMarkDoubt Doubt(int64_t id, int q, const std::string &reason = "light") {
    TMarkDoubt d;
    d.File = "class.pdf", d.Page = 2, d.StudentId = id, d.Question = q, d.Read = "", d.Likely = "C";
    d.Reason = reason, d.Confidence = 0.8;
    return d;
  }
};

// Turns the sheet's rows into the scan-line form, using the sheet's ID digit count.
std::string Line(const TSheetRows &sheet) { return ConvertRowsToLine(sheet.Rows, sheet.IdDigits); }
} // namespace

TEST(Corrections, AnAnswerSetByHandRescoresAtOnceAndIsKeptWithWhatWasRead) {
  TCorrectionFixture f;
  f.S.Doubts.push_back(f.Doubt(1111, 3));
  f.S.Doubts.push_back(f.Doubt(2222, 3));
  // C matches the key for question 3, so record 1 rises to 3 of 4 right, 75%. Only the doubt for
  // the same student and question becomes reviewed.
  CorrectAnswer(f.S, 0, 3, "C", {"class.pdf", 2});
  EXPECT_EQ(f.S.ScoreLabel, "Score: 3/4, 75%");
  EXPECT_EQ(f.S.kbmData.StringAt(0, "Q3"), "C");
  EXPECT_TRUE(f.S.Doubts[0].Reviewed);
  EXPECT_FALSE(f.S.Doubts[1].Reviewed); // another student's
  // E is wrong, so the score falls back to 2/4. The second correction's Read is still "-", what
  // the sheet gave, not the C set before.
  CorrectAnswer(f.S, 0, 3, "E", {});    // changed again: the audit keeps what the sheet gave
  EXPECT_EQ(f.S.ScoreLabel, "Score: 2/4, 50%");
  ASSERT_EQ(f.S.Corrections.All().size(), 2u);
  const TCorrection &c = f.S.Corrections.All()[0];
  EXPECT_EQ(std::tie(c.RecNo, c.StudentId, c.Question, c.Read, c.Set, c.User, c.File, c.Page),
            std::make_tuple(int64_t{1}, int64_t{1111}, 3, std::string("-"), std::string("C"), std::string("teacher1"),
                            std::string("class.pdf"), 2));
  // Only the length of the time text is checked: 19 characters.
  EXPECT_EQ(c.Time.size(), 19u);
  EXPECT_EQ(f.S.Corrections.All()[1].Read, "-");
  // Setting what the record already holds records nothing.
  CorrectAnswer(f.S, 1, 2, "C", {});
  EXPECT_EQ(f.S.Corrections.All().size(), 2u);
  // Setting the read value back: no longer shown as corrected, the trail stays.
  CorrectAnswer(f.S, 0, 3, "-", {});
  EXPECT_FALSE(f.S.Corrections.Corrected(1, 3));
  EXPECT_EQ(f.S.Corrections.All().size(), 3u);
}

// A corrected ID takes the record's sheet images and doubts along, so its
// marked sheet and its review still find the scan.
TEST(Corrections, ACorrectedIdKeepsItsSheetsAndDoubts) {
  TCorrectionFixture f;
  f.S.SheetSources[1111].push_back({"scans/1111.tif", 1});
  f.S.Doubts.push_back(f.Doubt(1111, 3));
  // The sheet sources and the doubt keyed by 1111 move to 1234, so the record's scan can still be
  // found under its new ID.
  CorrectStudentId(f.S, 0, 1234, {});
  EXPECT_EQ(f.S.SheetSources.count(1111), 0u);
  ASSERT_EQ(f.S.SheetSources.count(1234), 1u);
  EXPECT_EQ(f.S.SheetSources[1234][0].File, "scans/1111.tif");
  EXPECT_EQ(f.S.Doubts[0].StudentId, 1234);
}

TEST(Corrections, ValuesTheQuestionCannotTakeAndClashingIdsAreRefused) {
  TCorrectionFixture f;
  // Refused: a letter beyond the key's choices, lower case, two letters, empty and a space.
  for (const std::string bad : {"G", "a", "AB", "", " "})
    EXPECT_THROW(CorrectAnswer(f.S, 0, 1, bad, {}), EUserError) << bad;
  // Question 5 is beyond the 4 questions and row 7 does not exist. The next two are refused as
  // well: 2222 is already the other record's ID, and 12345 has five digits.
  EXPECT_THROW(CorrectAnswer(f.S, 0, 5, "A", {}), EUserError);
  EXPECT_THROW(CorrectAnswer(f.S, 7, 1, "A", {}), EUserError);
  EXPECT_THROW(CorrectStudentId(f.S, 0, 2222, {}), EUserError);  // never merged silently
  EXPECT_THROW(CorrectStudentId(f.S, 0, 12345, {}), EUserError); // wider than the form's 4 digits
  // No refused call leaves a correction behind.
  EXPECT_TRUE(f.S.Corrections.Empty());
  CorrectStudentId(f.S, 1, 42, {"b.tif", 1});
  ASSERT_EQ(f.S.Corrections.All().size(), 1u);
  const TCorrection &c = f.S.Corrections.All()[0];
  EXPECT_EQ(std::tie(c.Question, c.Read, c.Set, c.StudentId),
            std::make_tuple(kIdQuestion, std::string("2222"), std::string("0042"), int64_t{42}));
  // Record 2 now has ID 42, below 1111, so it moves to row 0; Corrected still uses its record
  // number 2.
  EXPECT_EQ(f.S.kbmData.StringAt(0, "IDNo"), "42"); // the records stay in ID order
  EXPECT_TRUE(f.S.Corrections.Corrected(2, kIdQuestion));
}

TEST(Corrections, TheGridShowsCorrectedCellsInTheirColourAndUnreviewedDoubtsFramed) {
  TCorrectionFixture f;
  f.S.Doubts.push_back(f.Doubt(2222, 2));
  // Record 2 holds C for question 2 against the key's B: shown as wrong and, having an unreviewed
  // doubt, framed.
  EXPECT_EQ(StudentCellLook(f.S, 1, 2).Back, kColorWrong);
  EXPECT_TRUE(StudentCellLook(f.S, 1, 2).Doubtful);
  EXPECT_FALSE(StudentCellLook(f.S, 1, 3).Doubtful);
  // Correcting the cell reviews its doubt, so the frame goes and the corrected colour shows.
  CorrectAnswer(f.S, 1, 2, "B", {});
  const TStudentCellLook look = StudentCellLook(f.S, 1, 2);
  EXPECT_EQ(look.Back, kColorCorrected);
  EXPECT_TRUE(look.Corrected);
  EXPECT_FALSE(look.Doubtful);
  // "?" in record 1's question 4 shows the multiple-mark colour.
  EXPECT_EQ(StudentCellLook(f.S, 0, 4).Back, kColorMultiple);
  // Emptied records take their corrections along.
  f.S.kbmData.EmptyTable();
  EXPECT_TRUE(f.S.Corrections.Empty());
}

TEST(Corrections, LoadedCorrectionsFollowTheirStudentsToTheNewRecordNumbers) {
  TCorrectionFixture f;
  // The last argument is the first record number of the load. 2222 is record 2, so its correction
  // attaches there. 9999 has no record, and 1111 is record 1, which was there before the load, so
  // their corrections are dropped.
  std::vector<TCorrection> loaded{{7, 2222, 2, "C", "B"}, {8, 9999, 1, "-", "A"}, {9, 1111, 3, "-", "C"}};
  AttachLoadedCorrections(f.S.Corrections, f.S.kbmData, loaded, 2); // record 1 was there before
  ASSERT_EQ(f.S.Corrections.All().size(), 1u);
  EXPECT_EQ(f.S.Corrections.All()[0].RecNo, 2);
  EXPECT_TRUE(f.S.Corrections.Corrected(2, 2));
}

TEST(SheetOverrides, ValuesReplaceTheReadingBeforeIntakeAndBecomeCorrections) {
  TSessionFixture f(6);
  f.S.CorrectionUser = "teacher1";
  f.SetMaster({"A", "B", "C", "D", "E", "F"});
  // Lines may end in CRLF, and "./s/a.tif" names the same sheet as "s/a.tif".
  TSheetOverrides o = TSheetOverrides::Parse("File\tPage\tWhat\tValue\r\n"
                                             "s/a.tif\t1\tID\t42\r\n"
                                             "s/a.tif\t1\t2\tB\r\n"
                                             "s/a.tif\t1\t3\tAC\r\n"
                                             "./s/a.tif\t1\t4\t-\r\n"
                                             "s/a.tif\t1\t5\tE\r\n",
                                             "ov.tsv");
  o.CheckAgainst(f.S);
  o.CheckSheets({"s/a.tif"});
  TSheetRows sheet(4);
  sheet.Id("9999").Digit(1, 3).Mark(1, 1).Mark(2, 3).Mark(4, 4).Mark(5, 5).Mark(6, 6);
  // Overrides are applied to the scan line before intake; Ingested then turns the applied ones
  // into corrections, and RequireAllApplied confirms that every line was used.
  const std::string line = o.Apply(f.S, "s/a.tif", 1, Line(sheet));
  f.S.IngestStudentLine(line);
  o.Ingested(f.S);
  o.RequireAllApplied();
  EXPECT_EQ(f.S.kbmData.AsInteger("IDNo"), 42);
  // Q2's read C becomes B, the two-letter value AC is stored as "?", and Q4's read D becomes blank
  // "-". Q1, Q5 and Q6 keep what was read.
  EXPECT_EQ(f.Answers(1, 6), "AB?-EF");
  std::string trail;
  for (const TCorrection &c : f.S.Corrections.All())
    trail += (c.Question ? std::to_string(c.Question) : "ID") + ":" + c.Read + ">" + c.Set + "@" + c.File + " ";
  // Question 5 read E already: nothing to record.
  EXPECT_EQ(trail, "ID:?>0042@s/a.tif 2:C>B@s/a.tif 3:->?@s/a.tif 4:D>-@s/a.tif ");
}

TEST(SheetOverrides, ASecondSheetOfAStudentIsCorrectedByTheRecordsQuestionNumbers) {
  // Page 2 is the student's second sheet, so question 115 is its fifth position. The override
  // names the record's question number, not the position on the sheet.
  TSessionFixture f(120, "11004"); // 110 positions on a sheet: a second sheet holds 111..120
  TSheetOverrides o =
      TSheetOverrides::Parse("File\tPage\tWhat\tValue\nlong.pdf\t2\t115\tD\nlong.pdf\t1\t3\tF\n", "ov.tsv");
  o.CheckAgainst(f.S);
  TSheetRows first(4), second(4);
  first.Id("1234").MarkAll(110, 1);
  second.Id("1234").MarkAll(10, 2);
  for (auto [page, sheet] : {std::pair{1, &first}, std::pair{2, &second}}) {
    f.S.IngestStudentLine(o.Apply(f.S, "long.pdf", page, Line(*sheet)));
    o.Ingested(f.S);
  }
  o.RequireAllApplied();
  EXPECT_EQ(f.S.kbmData.AsString("Q3"), "F");
  // Only the fifth answer of 111 to 120 is changed, to D, and page 1's override sets Q3 to F.
  EXPECT_EQ(f.Answers(111, 120), "BBBBDBBBBB");
}

TEST(SheetOverrides, LinesTheRunCannotUseAreRefusedByName) {
  TSessionFixture f(10);
  const std::string head = "File\tPage\tWhat\tValue\n";
  struct Case {
    // Each case pairs a text with a part of the refusal message; the check is a substring match,
    // so the message may say more around it.
    std::string text, expected;
  } cases[] = {
      {"File,Page,What,Value\n", "the first line must be the heading"},
      {head + "a.tif\t1\t3\n", "line 2: give four tab-separated fields"},
      {head + "a.tif\t0\t3\tA\n", "the page \"0\" is no page number"},
      {head + "a.tif\t1\tQ3\tA\n", "\"Q3\" is neither a question number nor ID"},
      {head + "a.tif\t1\t3\tA\na.tif\t1\t3\tB\n", "line 3: \"a.tif\" page 1, question 3 is named twice"},
      {head + "a.tif\t1\t11\tA\n", "question 11: the test has 10 questions"},
      {head + "a.tif\t1\t4\tG\n", "\"G\" is not an answer of question 4"},
      {head + "a.tif\t1\t4\tAA\n", "\"AA\" is not an answer of question 4"},
      {head + "a.tif\t1\tID\t12345\n", "the ID \"12345\" is not made of at most 4 digits"},
      {head + "b.tif\t1\t4\tA\n", "\"b.tif\" page 1, question 4: no sheet of that name is in this run"},
  };
  for (const Case &c : cases) {
    try {
      TSheetOverrides o = TSheetOverrides::Parse(c.text, "ov.tsv");
      o.CheckAgainst(f.S);
      o.CheckSheets({"a.tif"});
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const EOverrideRefused &e) {
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
    }
  }
  // A page the file does not have is found out when the run is over.
  TSheetOverrides o = TSheetOverrides::Parse(head + "a.tif\t2\t4\tA\n", "ov.tsv");
  TSheetRows sheet(4);
  sheet.Id("1234");
  f.S.IngestStudentLine(o.Apply(f.S, "a.tif", 1, Line(sheet)));
  o.Ingested(f.S);
  EXPECT_THROW(o.RequireAllApplied(), EOverrideRefused);
}

TEST(ReviewList, WalksTheDoubtsSettingValuesByKeyAndCountingWhatIsLeft) {
  TCorrectionFixture f;
  // Three doubts: record 1's question 3, record 2's question 2 (a close call), and record 1's ID
  // (question 0), read and likely 1111.
  f.S.Doubts = {f.Doubt(1111, 3), f.Doubt(2222, 2, "close"), f.Doubt(1111, 0, "id")};
  f.S.Doubts[2].Read = f.S.Doubts[2].Likely = "1111";
  EXPECT_EQ(MarksToCheckText(f.S), "3 marks to check");
  TReviewList list(f.S);
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list.CounterText(), "1 of 3");
  EXPECT_EQ(list.ReadText(), "Read: blank");
  EXPECT_EQ(list.LikelyText(), "Likely: C (light mark, 80 % sure)");
  // G is not an answer of the question, so nothing changes. C is set at once, record 1 rescores to
  // 3/4, and the correction is kept.
  EXPECT_FALSE(list.Choose("G"));
  EXPECT_TRUE(list.Choose("C")); // at once: rescored and kept
  EXPECT_EQ(f.S.ScoreLabel, "Score: 3/4, 75%");
  EXPECT_EQ(list.HeldText(), "Now: C  (corrected)");
  EXPECT_TRUE(list.Accept());
  EXPECT_EQ(list.CounterText(), "2 of 3");
  EXPECT_EQ(MarksToCheckText(f.S), "2 marks to check");
  // Accepting without a change marks the doubt reviewed but records no correction, so the trail
  // stays at one.
  EXPECT_TRUE(list.Accept()); // what is shown stands: reviewed, nothing recorded
  EXPECT_EQ(f.S.Corrections.All().size(), 1u);
  EXPECT_TRUE(list.IsId());
  // For an ID doubt, answer letters are refused and digits are typed instead.
  EXPECT_FALSE(list.Choose("A"));
  for (char c : std::string("0042")) EXPECT_TRUE(list.TypeDigit(c));
  // Accept returns false at the last doubt. ID 0042 is stored as 42 and sorts into row 0, and no
  // marks are left to check, so the text is empty.
  EXPECT_FALSE(list.Accept()); // the last one
  EXPECT_EQ(f.S.kbmData.StringAt(0, "IDNo"), "42");
  EXPECT_EQ(MarksToCheckText(f.S), "");
  EXPECT_TRUE(list.Prior());
  EXPECT_EQ(list.CounterText(), "2 of 3");
  // Any answer cell opens on its own, with its doubt when it has one.
  TReviewList one(f.S, 1, 4);
  EXPECT_EQ(one.CounterText(), "1 of 1");
  EXPECT_EQ(one.ReadText(), "Read: D");
  EXPECT_EQ(one.LikelyText(), "");
  EXPECT_TRUE(one.Choose("?"));
  EXPECT_EQ(f.S.kbmData.StringAt(1, "Q4"), "?");
}
