// Work that grows with a school's size rather than a page's: a student names
// file of many lines, in ID order and in reverse ID order, and the summary
// export and report of a class over a thousand question groups.
#include "BenchSession.h"
#include "ISound.h"
#include "TScriptedPrompts.h"
#include "TestSession.h"
#include "uExportFormats.h"
#include "uNamesFile.h"
#include "uScoreReports.h"
#include "uTextExports.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {
namespace fs = std::filesystem;

// Deletes any leftover folder of this name before recreating it empty, so each benchmark starts
// without files from an earlier run.
fs::path BenchFolder(const std::string &name) {
  const fs::path dir = fs::temp_directory_path() / ("tallymere-bench-" + name);
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// Builds one line per student as an 8-digit zero-padded ID, a tab and a name, ending in CRLF; for
// example lines=3 with reversed gives IDs 3, 2, 1, first "00000003\tStudent Number 3\r\n".
std::string NamesText(int lines, bool reversed) {
  std::string text;
  char line[64];
  for (int i = 0; i < lines; ++i) {
    const int id = reversed ? lines - i : i + 1;
    std::snprintf(line, sizeof line, "%08d\tStudent Number %d\r\n", id, id);
    text += line;
  }
  return text;
}

void LoadNames(benchmark::State &state, bool reversed) {
  const fs::path dir = BenchFolder("names");
  const std::string path = (dir / "names.txt").string();
  // The file is written before the timed loop, so only LoadNamesFile is measured, and every
  // iteration loads it into the same session.
  std::ofstream(path, std::ios::binary) << NamesText(static_cast<int>(state.range(0)), reversed);
  TScriptedPrompts prompts;
  TSilentSound sound;
  TestSession s(prompts, sound);
  for (auto _ : state) LoadNamesFile(s, path);
  state.counters["lines"] = static_cast<double>(state.range(0));
  fs::remove_all(dir);
}

void NamesSorted(benchmark::State &state) { LoadNames(state, false); }
void NamesReversed(benchmark::State &state) { LoadNames(state, true); }

// 200 questions, 40 students and groups 2..N+1; every group holds five
// questions spread over the test, every question lists its groups.
struct TGroupedClass {
  static constexpr int kQuestions = 200, kStudents = 40;
  TScriptedPrompts Prompts;
  TSilentSound Sound;
  TestSession S{Prompts, Sound};

  explicit TGroupedClass(int groups) {
    SetUpKeyedSession(S, "20005", kQuestions);
    // Entry q holds question q's list (entry 0 unused) and each starts with group 1, so every
    // question belongs to group 1.
    std::vector<std::string> lists(kQuestions + 1, "(1");
    for (int g = 2; g <= groups + 1; ++g) {
      S.kbmGroups.Append();
      S.kbmGroups.SetInteger("GGroupNo", g);
      S.kbmGroups.SetString("GGroupDesc", "Group " + std::to_string(g));
      S.kbmGroups.Post();
      // Group g joins questions (g*7 + k*41) % 200 + 1 for k = 0..4; for g=2 these are 15, 56, 97,
      // 138 and 179, distinct because 4*41 stays below 200.
      for (int k = 0; k < 5; ++k) lists[(g * 7 + k * 41) % kQuestions + 1] += "," + std::to_string(g);
    }
    for (int q = 1; q <= kQuestions; ++q) {
      // Rows are positioned from zero, so question q is row q-1.
      S.kbmQGroups.MoveTo(q - 1);
      S.kbmQGroups.Edit();
      // Closes the list; question 15 with only group 2 added ends as "(1,2)".
      S.kbmQGroups.SetString("QGroups", lists[q] + ")");
      S.kbmQGroups.Post();
    }
    AddBenchStudents(S, kStudents, kQuestions);
  }
};

void SummaryGroupsExport(benchmark::State &state) {
  TGroupedClass c(static_cast<int>(state.range(0)));
  const fs::path dir = BenchFolder("summary-groups");
  // Every iteration overwrites the same summary.txt.
  for (auto _ : state) WriteTextExport(c.S, exSummaryGroups, (dir / "summary.txt").string(), {});
  fs::remove_all(dir);
}

void SummaryReport(benchmark::State &state) {
  TGroupedClass c(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(LayoutSummaryReport(c.S, {}, 8.5, 11));
}
} // namespace

BENCHMARK(NamesSorted)->Arg(100000)->Arg(300000)->Unit(benchmark::kMillisecond);
BENCHMARK(NamesReversed)->Arg(10000)->Arg(100000)->Arg(300000)->Unit(benchmark::kMillisecond);
BENCHMARK(SummaryGroupsExport)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(SummaryReport)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
