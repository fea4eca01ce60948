// The marked sheets of a class of 300: every sheet image read again,
// recognised with its rows measured, ringed and written page by page to one
// PDF, on 1 and 2 worker threads. The counters give pages per second, the
// file's size per page, the processor time of all threads per page and the
// process's peak memory (read it from a fresh
// process: bench_marked --benchmark_filter=Report/Marked/300).
#include "../tests/recognition/TestSheet.h"
#include "../tests/session/SheetRows.h"
#include "BenchSession.h"
#include "ISound.h"
#include "TScriptedPrompts.h"
#include "TestSession.h"
#include "uImageFile.h"
#include "uMarkedSheets.h"
#include "uScoreRun.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {
constexpr int kQuestions = 50;

TBitPage Sheet(int id) {
  TSheetRows rows(4);
  rows.Id(std::to_string(id));
  for (int k = 1; k <= kQuestions; ++k) rows.Mark(k, 1 + (k * id) % 6);
  TTestSheet sheet(200);
  for (int r = 0; r < TTestSheet::kRows; ++r)
    for (char c : rows.Rows[r]) sheet.Fill(r + 1, c - 'A' + 1);
  sheet.Speckle(0.0005, static_cast<uint32_t>(id));
  return sheet.Page();
}

struct TMarkedClass {
  TScriptedPrompts Prompts;
  TSilentSound Sound;
  TestSession S{Prompts, Sound};
  std::string Folder;

  explicit TMarkedClass(int students) {
    std::string pattern = (fs::temp_directory_path() / "tallymere-bench-marked-XXXXXX").string();
    Folder = mkdtemp(pattern.data());
    SetUpKeyedSession(S, "33004", kQuestions);
    for (int i = 0; i < students; ++i) SaveTiffG4(Folder + "/s" + std::to_string(1000 + i) + ".tif", Sheet(1000 + i));
    TScoreRun run(S, false);
    run.SetJobs(2);
    run.ScoreFolder(Folder);
  }
  ~TMarkedClass() { fs::remove_all(Folder); }
};

void MarkedSheets(benchmark::State &state) {
  TMarkedClass c(static_cast<int>(state.range(0)));
  const std::string pdf = c.Folder + "/marked.pdf";
  int pages = 0;
  rusage before{}, usage{};
  getrusage(RUSAGE_SELF, &before);
  for (auto _ : state) pages = WriteMarkedSheets(c.S, {true, static_cast<int>(state.range(1))}, pdf, "");
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const rusage &u) {
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
  };
  // Every thread's processor time, workers included: what a page costs on
  // a machine that is not shared.
  state.counters["cpu_ms/page"] = (seconds(usage) - seconds(before)) * 1000.0 / pages;
  state.counters["pages/s"] =
      benchmark::Counter(static_cast<double>(pages), benchmark::Counter::kIsIterationInvariantRate);
  state.counters["kB/page"] = static_cast<double>(fs::file_size(pdf)) / 1024.0 / pages;
  state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
} // namespace

BENCHMARK(MarkedSheets)
    ->Name("Report/Marked")
    ->ArgsProduct({{300}, {1, 2}})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

BENCHMARK_MAIN();
