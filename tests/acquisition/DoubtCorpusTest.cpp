// Held-out classes of sheets scored as the program scores them. Every
// question and ID whose reading differs from what the student meant must be
// in the run's doubts, the intended values set at those places must give
// every student what was meant, and a class marked cleanly must hardly raise
// any doubt.
#include "DoubtCorpus.h"
#include "SessionFixture.h"
#include "SheetFiles.h"
#include "uDoubtTable.h"
#include "uScanLine.h"
#include "uScoreRun.h"
#include "uSheetOverrides.h"
#include "uSheetPipeline.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <sstream>

namespace {
// The file and "What" of every line of a doubts table.
std::set<std::pair<std::string, std::string>> ListedPlaces(const std::string &table) {
  std::set<std::pair<std::string, std::string>> places;
  std::istringstream in(table);
  std::string line;
  std::getline(in, line); // the heading
  while (std::getline(in, line)) {
    std::vector<std::string> fields;
    std::istringstream cells(line);
    for (std::string cell; std::getline(cells, cell, '\t');) fields.push_back(cell);
    if (fields.size() == 8) places.insert({fields[0], fields[3]});
  }
  return places;
}

// What the recogniser reads from a sheet: the ID's digit text and each
// question's value.
struct TReading {
  std::string Id;
  std::vector<std::string> Answers;
};

TReading ReadAsScored(const TBitPage &page) {
  const TSheetReadout read = RecogniseRows(page, TSheetReading{});
  const std::string line = ConvertRowsToLine(read.Rows, TSheetClass::kDigits);
  const TDecodedLine decoded = DecodeScanLine(line, TSheetClass::kDigits, 118 - 2 * TSheetClass::kDigits, false);
  TReading reading{DecodeStudentId(decoded.IdPart), {}};
  for (int q = 1; q <= TSheetClass::kQuestions; ++q)
    reading.Answers.push_back(TranslateMarkCode(decoded.Codes[q - 1], q, "ABCDEF", "ABCDEF"));
  return reading;
}

std::vector<std::string> CorpusKey() {
  std::vector<std::string> key;
  for (int q = 1; q <= TSheetClass::kQuestions; ++q) key.push_back(std::string(1, char('A' + q % 6)));
  return key;
}

struct TDoubtCorpus : ::testing::Test, TSessionFixture {
  TTempFolder Dir;
  TDoubtCorpus() : TSessionFixture(TSheetClass::kQuestions) { SetMaster(CorpusKey()); }
};

// The folder scored again with the teacher's review: the intended value at
// every listed place. Every student's record must then hold what was meant.
void ExpectReviewGivesWhatWasMeant(const std::string &folder, const std::string &overrides,
                                   const std::vector<TMeantSheet> &meant) {
  TSessionFixture fixed(TSheetClass::kQuestions);
  fixed.SetMaster(CorpusKey());
  TSheetOverrides review = TSheetOverrides::Parse(overrides, "review.tsv");
  TScoreRun run(fixed.S, false);
  run.SetOverrides(&review);
  run.ScoreFolder(folder);
  for (const TMeantSheet &sheet : meant) {
    if (!fixed.S.LocateStudent(std::stoll(sheet.Id))) {
      ADD_FAILURE() << folder << ": no record for " << sheet.Id << " after the review";
      continue;
    }
    for (int q = 1; q <= TSheetClass::kQuestions; ++q)
      EXPECT_EQ(fixed.S.kbmData.AsString("Q" + std::to_string(q)), sheet.Answers[q - 1])
          << folder << " ID " << sheet.Id << " question " << q;
  }
}
} // namespace

TEST_F(TDoubtCorpus, EveryReadingThatMissesWhatTheStudentMeantIsListed) {
  int sheets = 0, wrong = 0, listed = 0, missed = 0;
  for (int dpi : {200, 300}) {
    const std::string folder = Dir / std::to_string(dpi);
    std::filesystem::create_directories(folder);
    TSheetClass maker(dpi, 2600 + dpi);
    std::vector<TMeantSheet> meant;
    for (int i = 0; i < 16; ++i) {
      meant.push_back(maker.Messy(std::to_string(dpi * 10 + 1100 + 17 * i))); // 3100.., 4100..
      WriteTiff(folder + "/" + std::to_string(100 + i) + ".tif", {meant.back().Page});
    }
    S.Doubts.clear();
    TScoreRun run(S, false);
    run.SetJobs(dpi == 300 ? 2 : 1); // read ahead or not, the doubts are the same
    run.ScoreFolder(folder);
    const auto places = ListedPlaces(DoubtsTable(S));
    listed += static_cast<int>(places.size());
    std::string review = "File\tPage\tWhat\tValue\r\n";
    for (size_t i = 0; i < meant.size(); ++i, ++sheets) {
      const std::string file = folder + "/" + std::to_string(100 + i) + ".tif";
      const TReading read = ReadAsScored(meant[i].Page);
      auto check = [&](const std::string &what, const std::string &got, const std::string &want) {
        if (got == want) return;
        ++wrong;
        if (places.count({file, what})) {
          review += file + "\t1\t" + what + "\t" + want + "\r\n";
          return;
        }
        ++missed;
        ADD_FAILURE() << dpi << " dpi, " << file << " " << what << ": read \"" << got << "\", meant \"" << want
                      << "\", not listed";
      };
      check("ID", read.Id, meant[i].Id);
      for (int q = 1; q <= TSheetClass::kQuestions; ++q)
        check(std::to_string(q), read.Answers[q - 1], meant[i].Answers[q - 1]);
    }
    ExpectReviewGivesWhatWasMeant(folder, review, meant);
  }
  std::printf("[ corpus ] %d sheets, %d readings not as meant, %d listed doubts, %d missed\n", sheets, wrong, listed,
              missed);
  EXPECT_GT(wrong, 50); // the class holds enough hard marks to mean something
  EXPECT_EQ(missed, 0);
}

TEST(DoubtCorpusClean, HardlyAnyCleanSheetIsInDoubt) {
  // 300 sheets, half at each resolution, read in memory as a run reads them.
  int doubtful = 0;
  const TDoubtRules rules;
  for (int dpi : {200, 300}) {
    TSheetClass maker(dpi, 4100 + dpi);
    for (int i = 0; i < 150; ++i) {
      const TMeantSheet sheet = maker.Clean(std::to_string(1000 + 37 * i));
      const TSheetReadout read = RecogniseRows(sheet.Page, TSheetReading{});
      const TSheetCalls calls = JudgeSheet(read.Rows, read.Darks, TSheetClass::kDigits, 22, rules);
      bool any = false;
      for (const TMarkCall &c : calls.Digits) any = any || c.Doubtful();
      for (const TMarkCall &c : calls.Questions) any = any || c.Doubtful();
      doubtful += any;
    }
  }
  std::printf("[ corpus ] clean class: %d of 300 sheets with a doubt\n", doubtful);
  EXPECT_LE(doubtful, 6); // 2 %
}
