// Whole sheets drawn in code and read back.
#include "NominalSheet.h"
#include "uImageScore.h"
#include "uRecogErrors.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {
using TFills = std::map<int, std::vector<int>>;  // row -> filled positions

std::vector<std::string> ExpectedLines(const TFills &fills) {
  std::vector<std::string> lines(TNominalSheet::kRows);
  for (const auto &[row, positions] : fills)
    for (int p : positions) lines[row - 1] += char('A' + p - 1);
  return lines;
}

std::vector<std::string> Read(const TBitPage &page, TImageScore &score) {
  TImagePages image{page};
  score.Recognise(image);
  return score.PageLines(1);
}

std::vector<std::string> Read(const TBitPage &page) {
  TImageScore score;
  return Read(page, score);
}

void FillAll(TNominalSheet &sheet, const TFills &fills) {
  for (const auto &[row, positions] : fills)
    for (int p : positions) sheet.Fill(row, p);
}

// ID digits in the first rows, "D" (left option C) and "BO" (left A, right F).
const TFills kFills{{1, {3}}, {2, {7}}, {9, {4}}, {10, {2, 15}}, {30, {10, 12}}, {59, {1, 8, 9}}};
}  // namespace

class SheetAtResolution : public ::testing::TestWithParam<int> {};

TEST_P(SheetAtResolution, ReadsFilledBubblesOnEveryRow) {
  TNominalSheet sheet(GetParam());
  FillAll(sheet, kFills);
  TImageScore score;
  EXPECT_EQ(Read(sheet.Page(), score), ExpectedLines(kFills));
  EXPECT_EQ(score.Resolution(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Dpi, SheetAtResolution, ::testing::Values(100, 150, 200, 240, 300, 400));
