// An exchange file read piece by piece gives the items of its whole decoded
// text, wherever the pieces end, and every item knows its line.
#include "HyperParse.h"
#include "uHexLines.h"
#include "uHexStream.h"

#include <gtest/gtest.h>

namespace {
// Items as one line each: <NAME|text> for tags, "text" for text items.
std::string Show(const THtmlInfo &item) {
  std::string params;
  for (const auto &p : item.Params) params += " " + p.Raw;
  return item.IsTag ? "<" + item.TagName + "|" + item.Text + params + ">" : "\"" + item.Text + "\"";
}

std::vector<std::string> Streamed(const std::string &content, size_t piece, std::vector<int64_t> *lines = nullptr) {
  THyperStream tokens;
  THexFeed hex(tokens);
  for (size_t at = 0; at < content.size(); at += piece) hex.Feed(std::string_view(content).substr(at, piece));
  hex.End();
  std::vector<std::string> out;
  for (THtmlInfo item; tokens.Take(item);) {
    out.push_back(Show(item));
    if (lines) lines->push_back(item.Line);
  }
  return out;
}
} // namespace

TEST(THexFeed, PiecesOfAnySizeGiveTheItemsOfTheWholeText) {
  // CR LF, CR and LF breaks; an odd last digit; a pair that is not hex, which
  // loses the rest of its line only; entities, parameters and a comment.
  const std::string content = StringToHex("<DATASETS>") + "\r\n" + StringToHex("  <DSName>A &amp; B</DSName>") + "7\r" +
                              StringToHex("  <X a=\"1\" b>") + "ZZ" + StringToHex("<Lost>") + "\n" +
                              StringToHex("<!-- note -->  text") + "\r\n\r\n" + StringToHex("</DATASETS>");
  THyperParse whole;
  whole.Parse(DecodeHexText(content));
  std::vector<std::string> expected;
  for (const auto &item : whole.AllItems()) expected.push_back(Show(item));
  ASSERT_EQ(expected.size(), 10u);
  for (size_t piece : {1, 2, 3, 5, 64, 4096}) EXPECT_EQ(Streamed(content, piece), expected) << "pieces of " << piece;

  std::vector<int64_t> lines;
  Streamed(content, 3, &lines);
  EXPECT_EQ(lines, (std::vector<int64_t>{1, 2, 2, 2, 2, 3, 3, 4, 4, 6}));
}
