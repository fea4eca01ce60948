// Text cut to a printed field: whole characters as a reader sees them, an
// ellipsis where the text was cut, and a square for what no font can show.
#include "ReportFonts.h"
#include "uFieldText.h"

#include <gtest/gtest.h>

namespace {
const TFont Arial10{"Arial", 10};
const std::string Ellipsis = "\xE2\x80\xA6";
// A code point no font has a glyph for: it is not assigned to any character.
const std::string Unassigned = "\xCD\xB8"; // U+0378

bool EndsWith(const std::string &text, const std::string &end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}
} // namespace

TEST(FieldText, TextThatFitsIsKeptWhole) {
  for (const std::string text : {"", "Ann", "Zoë Müller", "Αλέξανδρος", "Дмитрий Иванов", "דוד כהן"}) {
    const TFieldText field = FitToField(Arial10, text, 2.4);
    EXPECT_EQ(field.Text, text);
    EXPECT_TRUE(field.Complete) << text;
  }
}

TEST(FieldText, LongTextIsCutToTheFieldWithAnEllipsis) {
  const std::string name = "Maximiliana Alexandrina Konstantinopoulou-Featherstonehaugh von Hohenzollern";
  for (double width : {2.4, 1.0, 0.3}) {
    const TFieldText field = FitToField(Arial10, name, width);
    ASSERT_TRUE(EndsWith(field.Text, Ellipsis)) << field.Text;
    const std::string kept = field.Text.substr(0, field.Text.size() - Ellipsis.size());
    EXPECT_EQ(name.rfind(kept, 0), 0u) << field.Text;
    EXPECT_NE(kept.back(), ' ');
    EXPECT_LE(ReportTextWidth(Arial10, field.Text), width);
    // One more character would not have fitted.
    EXPECT_GT(ReportTextWidth(Arial10, name.substr(0, kept.size() + 1) + Ellipsis), width);
  }
  EXPECT_EQ(FitToField(Arial10, name, 0.01).Text, "");
  // A name of a whole file's length is cut the same way.
  EXPECT_TRUE(EndsWith(FitToField(Arial10, std::string(1000000, 'W'), 1.0).Text, Ellipsis));
}

TEST(FieldText, AccentsAndJoinedLettersStayWithTheirBase) {
  // "e" followed by a combining acute, many times: a cut between the two
  // would leave a bare "e" and put the accent on the ellipsis.
  std::string text;
  for (int i = 0; i < 60; ++i) text += "e\xCC\x81";
  for (double width = 0.3; width < 1.5; width += 0.01) {
    const std::string shown = FitToField(Arial10, text, width).Text;
    ASSERT_TRUE(EndsWith(shown, Ellipsis));
    EXPECT_TRUE(EndsWith(shown.substr(0, shown.size() - Ellipsis.size()), "\xCC\x81")) << width;
  }
}

TEST(FieldText, CharactersNoFontHasShowAsSquares) {
  const TFieldText field = FitToField(Arial10, "Ann " + Unassigned + "Lee", 2.4);
  EXPECT_EQ(field.Text, std::string("Ann ") + UnshownCharacter + "Lee");
  EXPECT_FALSE(field.Complete);
  // Joiners and direction marks need no glyph of their own.
  EXPECT_TRUE(FitToField(Arial10, "Ann\xE2\x80\x8D\xE2\x80\x8FLee", 2.4).Complete);
  // What the field cuts away does not count.
  const TFieldText cut = FitToField(Arial10, std::string(80, 'W') + Unassigned, 2.4);
  EXPECT_TRUE(cut.Complete);
  EXPECT_EQ(cut.Text.find(UnshownCharacter), std::string::npos);
}
