#include "HyperParse.h"

#include <gtest/gtest.h>

namespace {
// Items as one line each: <NAME|text> for tags, "text" for text items.
std::vector<std::string> Dump(const std::string &text) {
  THyperParse parser;
  parser.Parse(text);
  std::vector<std::string> out;
  for (int i = 0; i < parser.Count(); ++i) {
    const THtmlInfo &item = parser.Items(i);
    out.push_back(item.IsTag ? "<" + item.TagName + "|" + item.Text + ">" : "\"" + item.Text + "\"");
  }
  return out;
}

THtmlInfo OneTag(const std::string &tagText) {
  THtmlInfo tag{true, {}, "", tagText};
  ReadTagText(tag);
  return tag;
}
} // namespace

TEST(THyperParse, IndentationBetweenLinesMakesOneTextItem) {
  // What a profile file holds: a line break directly before "<" makes no
  // item; a break and indentation make one item of the indentation less one blank.
  std::string text = "<PROFILES>\r\n  <PFName>Math</PFName>\r\n  <GROUPS>\r\n    <PGGroupNo>1</PGGroupNo>\r\n"
                     "  </GROUPS>\r\n</PROFILES>\r\n";
  EXPECT_EQ(Dump(text), (std::vector<std::string>{"<PROFILES|PROFILES>", "\" \"", "<PFNAME|PFName>", "\"Math\"",
                                                  "</PFNAME|/PFName>", "\" \"", "<GROUPS|GROUPS>", "\"   \"",
                                                  "<PGGROUPNO|PGGroupNo>", "\"1\"", "</PGGROUPNO|/PGGroupNo>", "\" \"",
                                                  "</GROUPS|/GROUPS>", "</PROFILES|/PROFILES>"}));
}

TEST(THyperParse, CharacterRulesOfTextAndTags) {
  using V = std::vector<std::string>;
  EXPECT_EQ(Dump("<A> x</A>"), (V{"<A|A>", "\"x\"", "</A|/A>"})) << "a leading blank is dropped";
  EXPECT_EQ(Dump("<A>  x</A>"), (V{"<A|A>", "\" x\"", "</A|/A>"})) << "only the first one";
  EXPECT_EQ(Dump("<A>!bang</A>"), (V{"<A|A>", "\"bang\"", "</A|/A>"}));
  EXPECT_EQ(Dump("<A> </A>"), (V{"<A|A>", "\"\"", "</A|/A>"})) << "a single blank reads as empty";
  EXPECT_EQ(Dump("<A>\"q</A>"), (V{"<A|A>", "\"\"q\"", "</A|/A>"})) << "0x22 is kept";
  EXPECT_EQ(Dump("<A<B>x"), (V{"<AB|AB>", "\"x\""})) << "a further < inside a tag is dropped";
  EXPECT_EQ(Dump("a>b"), (V{"\"a\"", "\"b\""})) << "> ends a text item too";
  EXPECT_EQ(Dump("<A>a\tb\r\nc"), (V{"<A|A>", "\"abc\""})) << "characters below 0x20 are never stored";
  EXPECT_EQ(Dump(std::string("\0\0<A>\0", 6)), (V{"<A|A>"})) << "zero characters are ignored";
  EXPECT_EQ(Dump("\x15x"), (V{"\"x\""})) << "0x15 starts a text item without being stored";
  EXPECT_EQ(Dump("\x14<A>"), (V{"<A|A>"}));
  EXPECT_EQ(Dump("<UNFINISHED x"), (V{"<UNFINISHED|UNFINISHED x>"})) << "an unterminated tag is still a tag";
  EXPECT_EQ(Dump("<>"), (V{"<|>"}));
  EXPECT_EQ(Dump(""), V{});
}

TEST(THyperParse, ParametersOfATag) {
  THtmlInfo tag = OneTag("font face=\"Times New\" size=3  bold");
  EXPECT_EQ(tag.TagName, "FONT");
  ASSERT_EQ(tag.Params.size(), 3u);
  EXPECT_EQ(tag.Params[0].Raw, "face=\"Times New\"");
  EXPECT_EQ(tag.Params[0].Name, "face");
  EXPECT_EQ(tag.Params[0].Value, "Times New");
  EXPECT_EQ(tag.Params[1].Raw, "size=3");
  EXPECT_EQ(tag.Params[1].Value, "3");
  EXPECT_EQ(tag.Params[2].Name, "bold");
  EXPECT_EQ(tag.Params[2].Value, "");
  // The character after the opening quote is always taken, so an empty
  // quoted value runs on to the next quote.
  tag = OneTag("a x=\"\" y=\"z\"");
  ASSERT_EQ(tag.Params.size(), 2u);
  EXPECT_EQ(tag.Params[0].Raw, "x=\"\" y=\"");
  EXPECT_EQ(tag.Params[1].Raw, "z\"");
  EXPECT_EQ(OneTag("a b=\"open").Params.at(0).Value, "open");
}

TEST(THyperParse, CommentsGetOneParameterWithTheirText) {
  struct {
    const char *Text;
    const char *Raw;
  } cases[] = {{"!-- note --", "note"}, {"!----", ""}, {"!--", ""}, {"!--   spaced out  - --", "spaced out"}};
  for (const auto &c : cases) {
    THtmlInfo tag = OneTag(c.Text);
    ASSERT_EQ(tag.Params.size(), 1u) << c.Text;
    EXPECT_EQ(tag.Params[0].Raw, c.Raw) << c.Text;
  }
  EXPECT_EQ(OneTag("!-- a=b c --").Params.size(), 1u);
  EXPECT_EQ(OneTag("!- x").Params.size(), 1u) << "not a comment: an ordinary parameter";
}

TEST(THyperParse, EntitiesInText) {
  struct {
    const char *Text;
    std::string Decoded;
  } cases[] = {
      {"a &lt;b&gt; &amp; &quot;", "a <b> & \""},
      {"&#65;&#x41;&#X41;", "AAA"},
      {"&#160;|&nbsp;|&#9;", " | | "}, // 0-31 and 160 read as a blank
      {"&#0065;", "&#0065;"},          // four or more digits stay as written
      {"&#x100;", "&#x100;"},
      {"&#256;", "&#256;"},         // above 255 stays
      {"&LT; &Amp;", "&LT; &Amp;"}, // names match in their own case only
      {"&eacute;&Eacute;&yuml;&iexcl;", "\xE9\xC9\xFF\xA1"},
      {"&#65 B", "AB"},       // a blank closes the entity and goes with it
      {"&amp;lt;", "&lt;"},   // a decoded "&" does not start another entity
      {"&foo&#66;", "&fooB"}, // an "&" inside an open entity starts a new one
      {"&nosuch; &#;", "&nosuch; &#;"},
      {"tail &amp", "tail &amp"}, // still open at the end
      {"&#x;&#xZ1;", "&#x;&#xZ1;"},
  };
  for (const auto &c : cases) EXPECT_EQ(DecodeEntities(c.Text), c.Decoded) << c.Text;
  EXPECT_EQ(Dump("<V>&lt;x&gt;</V>").at(1), "\"<x>\"");
}

TEST(THyperParse, ParseWithoutTextReadsTheFile) {
  THyperParse parser;
  parser.Parse(); // no file name: nothing to read
  EXPECT_EQ(parser.Count(), 0);
  parser.FileName = "/no/such/file.txt";
  EXPECT_THROW(parser.Parse(), std::exception);
}

TEST(THyperParse, EscapedValuesReadBackExactly) {
  for (std::string value :
       {"a < b > c", " leading blank", "!bang", "&amp; &#65; &lt;", "tail &", "  two", "plain", "caf\xE9"}) {
    auto items = Dump("<V>" + EscapeEntities(value) + "</V>");
    ASSERT_EQ(items.size(), 3u) << value;
    EXPECT_EQ(items[1], "\"" + value + "\"");
  }
}
