// The committed sample sheets: each readable one gives exactly its expected
// text, each one that must not read gives its message. The samples were made
// by the writer at the end of this file (printed sheets with pencil marks),
// and their expected text from the marks it lists, never from the recogniser.
#include "EUserError.h"
#include "TestSheet.h"
#include "uImageFile.h"
#include "uImageScore.h"
#include "uPageTurns.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {
std::string ReadText(const fs::path &p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Reads a sample at an answer-mark threshold of 50 %: the printed question
// numbers under position "A" stay below it, so the expected text is exactly
// the pencil marks.
std::string Recognise(const fs::path &tif) {
  TImagePages pages = LoadImagePages(tif.string());
  TImageScore score;
  score.SetAMThreshold(50);
  score.Recognise(pages);
  return score.PageText();
}
} // namespace

TEST(Samples, EachSampleReadsAsExpected) {
  int seen = 0;
  for (const auto &entry : fs::directory_iterator(TALLYMERE_SAMPLES_DIR)) {
    const fs::path tif = entry.path();
    if (tif.extension() != ".tif" || tif.stem().string().rfind("recog-", 0) != 0) continue;
    ++seen;
    fs::path txt = tif, err = tif;
    txt.replace_extension(".txt"), err.replace_extension(".err");
    if (fs::exists(txt)) {
      EXPECT_EQ(Recognise(tif), ReadText(txt)) << tif;
    } else {
      try {
        Recognise(tif);
        ADD_FAILURE() << tif << " read";
      } catch (const EUserError &e) {
        EXPECT_EQ(std::string(e.what()) + "\n", ReadText(err)) << tif;
      }
    }
  }
  EXPECT_GE(seen, 4);
}

// Writes the samples again: run with --gtest_also_run_disabled_tests.
TEST(Samples, DISABLED_WriteSamples) {
  using TFills = std::map<int, std::vector<int>>;
  auto write = [](const std::string &stem, const TBitPage &page, const TFills &fills, std::set<int> torn = {}) {
    SaveTiffG4(std::string(TALLYMERE_SAMPLES_DIR) + "/" + stem + ".tif", page);
    std::string text;
    for (int row = 1; row <= TTestSheet::kRows; ++row) {
      if (torn.count(row))
        text += "x";
      else if (fills.count(row))
        for (int p : fills.at(row)) text += char('A' + p - 1);
      text += "\r\n";
    }
    std::ofstream(std::string(TALLYMERE_SAMPLES_DIR) + "/" + stem + ".txt", std::ios::binary) << text;
  };
  auto draw = [](TTestSheet &sheet, const TFills &fills) {
    for (const auto &[row, positions] : fills)
      for (int p : positions) sheet.Fill(row, p);
  };
  // Marks in the identification rows, then answers in both columns.
  const TFills fills{{1, {3}}, {2, {2}},      {3, {2}},   {4, {7}},  {5, {2}},      {6, {2}},     {7, {2}},  {8, {5}},
                     {9, {4}}, {10, {2, 15}}, {11, {10}}, {20, {6}}, {33, {3, 13}}, {47, {5, 6}}, {59, {11}}};
  TTestSheet at200(200);
  draw(at200, fills);
  at200.Speckle(0.001, 3);
  write("recog-200dpi", at200.Page(), fills);
  TTestSheet bordered(300, 0.25);
  draw(bordered, fills);
  bordered.TearRowMark(12, true);
  write("recog-300dpi-border-torn", bordered.Page(), fills, {12});
  write("recog-200dpi-landscape", TurnQuarterClockwise(at200.Page()), fills);
  TBitPage blank(1700, 2200, 200, 200);
  SaveTiffG4(std::string(TALLYMERE_SAMPLES_DIR) + "/recog-blank.tif", blank);
  std::ofstream(std::string(TALLYMERE_SAMPLES_DIR) + "/recog-blank.err", std::ios::binary)
      << "Cannot Find Left Reference mark. Invalid graphic or bad scan.  Cannot Score Image.\n";
}
