#include "SheetRows.h"
#include "uScanLine.h"

#include <gtest/gtest.h>

namespace {
std::string IdOf(const TSheetRows &rows) {
  std::string line = ConvertRowsToLine(rows.Rows, rows.IdDigits);
  return DecodeStudentId(DecodeScanLine(line, rows.IdDigits, 118 - 2 * rows.IdDigits, false).IdPart);
}
} // namespace

TEST(ScanLine, LineShapeAndCodes) {
  TSheetRows rows(4);
  rows.Rows[0] = "BCD"; // ID row: bubble 1 ("B") is not looked at -> two bubbles
  rows.Rows[10] = "D";  // question row, bubble 3
  rows.Rows[58] = "BO"; // left bubble 1, right bubble 6
  std::string line = ConvertRowsToLine(rows.Rows, 4);
  ASSERT_EQ(line.size(), 120u);
  EXPECT_EQ(line.front(), 'S');
  EXPECT_EQ(line.back(), 'E');
  // Reversed: the last code is L(1), the first code R(59).
  EXPECT_EQ(line[118], 'X');
  EXPECT_EQ(line[118 - 10], '3');
  EXPECT_EQ(line[1], '6');      // R(59)
  EXPECT_EQ(line[1 + 59], '1'); // L(59)
  EXPECT_EQ(RowMarkCode({false, false, false, false, false, false}), "B");
  EXPECT_EQ(RowMarkCode({false, true, false, false, false, false}), "2");
  EXPECT_EQ(RowMarkCode({true, false, true, false, false, false}), "X");
}

TEST(ScanLine, StudentIds) {
  struct Case {
    const char *name;
    TSheetRows rows;
    std::string id;
  };
  TSheetRows ambiguous(4), twoBubble(4);
  ambiguous.Digit(1, 1).Digit(1, 2); // two bubbles in the first row, none in the second
  twoBubble.Digit(1, 3).Digit(1, 6); // one bubble in each row
  Case cases[] = {
      {"1709", TSheetRows(4).Id("1709"), "1709"},
      {"blank digit skipped", TSheetRows(4).Id("1 34"), "134"},
      {"no bubbles", TSheetRows(4), ""},
      {"nine digits", TSheetRows(9).Id("987654321"), "987654321"},
      {"ambiguous", ambiguous, "BAD Ambiguous Number"},
      {"two bubble", twoBubble, "BAD Two Bubble Number"},
  };
  for (const auto &c : cases) EXPECT_EQ(IdOf(c.rows), c.id) << c.name;
  // A leftover single code: "B" ends quietly, anything else is a two-bubble number.
  EXPECT_EQ(DecodeStudentId("B"), "");
  EXPECT_EQ(DecodeStudentId("3"), "BAD Two Bubble Number");
  EXPECT_EQ(DecodeStudentId("XB"), "BAD Ambiguous Number");
}

TEST(ScanLine, BitmaskCodes) {
  EXPECT_EQ(DecodeBitmaskText(std::string("S~") + char(32) + char(16 | 8) + char(0) + char(1), false), "S~1XBB");
  EXPECT_EQ(DecodeBitmaskText(std::string(1, char(1)), true), "6");
}

TEST(ScanLine, MalformedLinesNeverReadOutOfRange) {
  for (std::string line : {std::string(""), std::string("S123"), std::string("E"), std::string("S12E"),
                           std::string("~E"), std::string("SqqqqqqqqqqqE")}) {
    TDecodedLine d = DecodeScanLine(line, 4, 110, false);
    ASSERT_EQ(d.Codes.size(), 110u) << line;
    EXPECT_LE(d.IdPart.size(), 8u);
    DecodeStudentId(d.IdPart);
  }
  TDecodedLine d = DecodeScanLine("S12E", 1, 5, false);
  EXPECT_EQ(d.IdPart, "12");
  EXPECT_EQ(d.Codes[0], "S");
  EXPECT_EQ(d.Codes[1], "");
  EXPECT_EQ(TranslateMarkCode("3", 1, "AB-DEF", "ABCDEF"), "-"); // blank label edit
  EXPECT_EQ(TranslateMarkCode("2", 2, "ABCDEF", "VWXYZ0"), "W");
  EXPECT_EQ(TranslateMarkCode("q", 2, "ABCDEF", "ABCDEF"), "q");
  EXPECT_EQ(TranslateMarkCode("", 2, "ABCDEF", "ABCDEF"), "");
}
