// Whole-folder throughput: a folder of 200-dpi Group 4 answer sheets scored
// end to end — decoded, recognised, ingested and scored — as "Score
// Directory" does it.
#include "../tests/recognition/TestSheet.h"
#include "../tests/session/SheetRows.h"
#include "ISound.h"
#include "TScriptedPrompts.h"
#include "TestSession.h"
#include "uImageFile.h"
#include "uScoreRun.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace {
constexpr int kQuestions = 50;

TBitPage Sheet(int id, int variant) {
  TSheetRows rows(4);
  rows.Id(std::to_string(id));
  for (int k = 1; k <= kQuestions; ++k) rows.Mark(k, 1 + (k + variant * (k % 3 == 0)) % 6);
  TTestSheet sheet(200);
  for (int r = 0; r < TTestSheet::kRows; ++r)
    for (char c : rows.Rows[r]) sheet.Fill(r + 1, c - 'A' + 1);
  sheet.Speckle(0.0005, id);
  return sheet.Page();
}

// The folder is made once; scoring single-page TIFFs writes nothing into it.
const std::string &SheetFolder(int count) {
  static std::string folder;
  if (!folder.empty()) return folder;
  std::string pattern = (std::filesystem::temp_directory_path() / "tallymere-bench-XXXXXX").string();
  folder = mkdtemp(pattern.data());
  for (int i = 0; i < count; ++i) SaveTiffG4(folder + "/sheet" + std::to_string(1000 + i) + ".tif", Sheet(1000 + i, i));
  std::atexit([] { std::filesystem::remove_all(folder); });
  return folder;
}

void ScoreFolder100Sheets(benchmark::State &state) {
  const int count = 100;
  const std::string &folder = SheetFolder(count);
  for (auto _ : state) {
    TScriptedPrompts prompts;
    TSilentSound sound;
    TestSession session(prompts, sound);
    session.SetFormNumber("33004");
    session.BuildSessionTables(kQuestions);
    session.InitPointValues();
    TScoreRun(session, true).ScoreSheetImage(folder + "/sheet1000.tif");
    TScoreRun(session, false).ScoreFolder(folder);
    if (session.kbmData.RecordCount() != count) state.SkipWithError("not every sheet was scored");
    benchmark::DoNotOptimize(session.ScoreLabel);
  }
  state.SetItemsProcessed(state.iterations() * count);
  state.counters["sheets_per_s"] = benchmark::Counter(double(state.iterations() * count), benchmark::Counter::kIsRate);
}
} // namespace

BENCHMARK(ScoreFolder100Sheets)->Name("ScoreFolder/100sheets")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
