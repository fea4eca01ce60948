// Whole-folder throughput: a folder of 200-dpi Group 4 answer sheets scored
// end to end — decoded, recognised, ingested and scored — as "Score
// Directory" does it.
#include "../tests/recognition/TestSheet.h"
#include "../tests/session/SheetRows.h"
#include "ISound.h"
#include "TScriptedPrompts.h"
#include "TestSession.h"
#include "uImageFile.h"
#include "uScanLine.h"
#include "uScoreRun.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <map>

namespace {
constexpr int kQuestions = 50;

TBitPage Sheet(int id, int variant) {
  TSheetRows rows(5);
  rows.Id(std::to_string(id));
  for (int k = 1; k <= kQuestions; ++k) rows.Mark(k, 1 + (k + variant * (k % 3 == 0)) % 6);
  TTestSheet sheet(200);
  for (int r = 0; r < TTestSheet::kRows; ++r)
    for (char c : rows.Rows[r]) sheet.Fill(r + 1, c - 'A' + 1);
  sheet.Speckle(0.0005, id);
  return sheet.Page();
}

// Each folder is made once; scoring single-page TIFFs writes nothing into it.
// Sheets are numbered from 10000 so that every count has 5-digit IDs.
const std::string &SheetFolder(int count) {
  static std::map<int, std::string> folders;
  std::string &folder = folders[count];
  if (!folder.empty()) return folder;
  std::string pattern = (std::filesystem::temp_directory_path() / "tallymere-bench-XXXXXX").string();
  folder = mkdtemp(pattern.data());
  for (int i = 0; i < count; ++i)
    SaveTiffG4(folder + "/sheet" + std::to_string(10000 + i) + ".tif", Sheet(10000 + i, i));
  static const bool cleanup = (std::atexit([] {
                                 for (auto &[n, f] : folders) std::filesystem::remove_all(f);
                               }),
                               true);
  (void)cleanup;
  return folder;
}

// A whole class: the per-sheet time at 3000 sheets should match that at 300.
void ScoreFolderSheets(benchmark::State &state) {
  const int count = static_cast<int>(state.range(0));
  const std::string &folder = SheetFolder(count);
  for (auto _ : state) {
    TScriptedPrompts prompts;
    TSilentSound sound;
    TestSession session(prompts, sound);
    session.SetFormNumber("33005");
    session.BuildSessionTables(kQuestions);
    session.InitPointValues();
    TScoreRun(session, true).ScoreSheetImage(folder + "/sheet10000.tif");
    TScoreRun run(session, false);
    run.SetJobs(static_cast<int>(state.range(1)));
    run.ScoreFolder(folder);
    if (session.kbmData.RecordCount() != count) state.SkipWithError("not every sheet was scored");
    benchmark::DoNotOptimize(session.ScoreLabel);
  }
  state.SetItemsProcessed(state.iterations() * count);
  state.counters["sheets_per_s"] = benchmark::Counter(double(state.iterations() * count), benchmark::Counter::kIsRate);
  state.counters["per_sheet"] =
      benchmark::Counter(double(state.iterations() * count), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// Ingestion alone, without images: the time per line at 3000 students
// should match that at 300.
void IngestLines(benchmark::State &state) {
  const int count = static_cast<int>(state.range(0));
  std::vector<std::string> lines;
  for (int i = 0; i < count; ++i) {
    TSheetRows rows(5);
    rows.Id(std::to_string(10000 + i));
    for (int k = 1; k <= kQuestions; ++k) rows.Mark(k, 1 + (k + i) % 6);
    lines.push_back(ConvertRowsToLine(std::vector<std::string>(rows.Rows.begin(), rows.Rows.end()), 5));
  }
  for (auto _ : state) {
    TScriptedPrompts prompts;
    TSilentSound sound;
    TestSession session(prompts, sound);
    session.SetFormNumber("33005");
    session.BuildSessionTables(kQuestions);
    session.InitPointValues();
    session.IngestMasterLine(lines[0]);
    for (const std::string &line : lines) session.IngestStudentLine(line);
    benchmark::DoNotOptimize(session.ScoreLabel);
  }
  state.SetItemsProcessed(state.iterations() * count);
}
} // namespace

BENCHMARK(IngestLines)->Name("IngestLines/300")->Arg(300)->Unit(benchmark::kMillisecond);
BENCHMARK(IngestLines)->Name("IngestLines/3000")->Arg(3000)->Unit(benchmark::kMillisecond);
BENCHMARK(ScoreFolderSheets)
    ->Name("ScoreFolder/100sheets")
    ->ArgNames({"", "jobs"})
    ->Args({100, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// Sheets are read on `jobs` cores; the per-sheet time at 3000 sheets should
// match that at 300.
BENCHMARK(ScoreFolderSheets)
    ->Name("ScoreFolder/300sheets")
    ->ArgNames({"", "jobs"})
    ->Args({300, 1})
    ->Args({300, 2})
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(ScoreFolderSheets)
    ->Name("ScoreFolder/3000sheets")
    ->ArgNames({"", "jobs"})
    ->Args({3000, 1})
    ->Args({3000, 2})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_MAIN();
