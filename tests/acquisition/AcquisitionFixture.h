#pragma once
// A session of ten questions with 4-digit IDs, and the sheets the tests score.
#include "SessionFixture.h"
#include "SheetFiles.h"
#include "uScoreRun.h"

#include <gtest/gtest.h>

#include <set>

inline const std::vector<int> kKey{1, 2, 3, 4, 5, 6, 1, 2, 3, 4};

struct TAcquisitionFixture : ::testing::Test, TSessionFixture {
  TTempFolder Dir;
  TAcquisitionFixture() : TSessionFixture(10) { SetMaster({"A", "B", "C", "D", "E", "F", "A", "B", "C", "D"}); }

  // Student sheets whose IDs are 1001, 1002, ... in order.
  static std::vector<TBitPage> Students(int count, int first = 1001) {
    std::vector<TBitPage> pages;
    for (int i = 0; i < count; ++i) pages.push_back(StudentSheet(std::to_string(first + i), kKey));
    return pages;
  }

  std::set<int64_t> StudentIds() {
    std::set<int64_t> ids;
    for (S.kbmData.First(); !S.kbmData.Eof(); S.kbmData.Next()) ids.insert(S.kbmData.AsInteger("IDNo"));
    return ids;
  }

  // The names of the sheets a run scored, without the folder.
  std::vector<std::string> Names(const TScoreRun &run) const {
    std::vector<std::string> names;
    for (const std::string &p : run.ScoredSheets()) names.push_back(std::filesystem::path(p).filename().string());
    return names;
  }
};
