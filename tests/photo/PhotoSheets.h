#pragma once
// Test support: a filled answer sheet drawn from a seed, its photo, and what
// the reader makes of each.
#include "EUserError.h"
#include "PhotoMaker.h"
#include "SheetFiles.h"
#include "uPhotoPage.h"
#include "uScanLine.h"
#include "uSheetPipeline.h"

#include <optional>
#include <random>
#include <string>
#include <vector>

// A student's sheet: a four-digit ID and 110 answers, a few left blank.
inline TBitPage SeededStudentSheet(uint32_t seed) {
  std::mt19937 rng(seed * 7919u + 1);
  std::string id;
  for (int i = 0; i < 4; ++i) id += char('0' + rng() % 10);
  std::vector<int> answers(110);
  for (int &a : answers) a = rng() % 9 == 0 ? 0 : 1 + int(rng() % 6);
  return StudentSheet(id, answers);
}

// What scoring takes from a sheet: its scan line (ID and answers).
inline std::string ScanLineOf(const TBitPage &page) {
  return ConvertRowsToLine(RecogniseRows(page, TSheetReading{}).Rows, 4);
}

struct TPhotoOutcome {
  std::optional<std::string> Line; // read
  std::string Refusal;             // else why not
};

inline TPhotoOutcome ReadPhoto(const std::string &jpeg, const std::string &name) {
  try {
    return {ScanLineOf(PhotoFilePage(jpeg, name)), ""};
  } catch (const EUserError &e) {
    return {std::nullopt, e.what()};
  }
}
