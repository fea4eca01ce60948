// Item statistics of a year group: 5,000 students on 200 questions, read
// from the session and computed as the analysis report and the command line
// do (the answers drawn from a simple ability model, so that the rest-score
// orderings and ties look like a real class's). One core.
#include "BenchSession.h"
#include "ISound.h"
#include "TScriptedPrompts.h"
#include "TestSession.h"
#include "uItemResponses.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

namespace {
struct TClass {
  TScriptedPrompts Prompts;
  TSilentSound Sound;
  TestSession S{Prompts, Sound};
  TClass(int students, int questions) {
    SetUpKeyedSession(S, "33004", questions);
    S.kbmMaster.First();
    S.kbmMaster.Edit();
    for (int q = 1; q <= questions; q += 5) S.kbmMaster.SetString("S" + std::to_string(q), "0.25");
    S.kbmMaster.Post();
    std::mt19937 rng(27);
    std::normal_distribution<double> ability(0, 1);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int r = 1; r <= students; ++r) {
      const double theta = ability(rng);
      S.kbmData.Append();
      S.kbmData.SetInteger("RecNo", r);
      S.kbmData.SetInteger("IDNo", 100000 + (r * 7919) % 900000);
      for (int q = 1; q <= questions; ++q) {
        const double difficulty = std::sin(q) * 1.5;
        const bool right = unit(rng) < 0.2 + 0.8 / (1 + std::exp(-1.7 * (theta - difficulty)));
        const char key = "ABCD"[q % 4];
        const char answer = right ? key : unit(rng) < 0.05 ? '-' : "ABCD"[(q + 1 + int(unit(rng) * 3)) % 4];
        S.kbmData.SetString("Q" + std::to_string(q), std::string(1, answer));
      }
      S.kbmData.Post();
    }
  }
};

void ItemStats(benchmark::State &state) {
  TClass c(5000, 200);
  int flagged = 0;
  for (auto _ : state) {
    const TItemStatistics st = SessionItemStatistics(c.S);
    flagged = 0;
    for (const auto &i : st.Items) flagged += !i.Flags.empty();
    benchmark::DoNotOptimize(st.Test.Alpha);
  }
  state.counters["flagged"] = flagged;
}

// The figures alone, from answers already read out of the session.
void ItemFigures(benchmark::State &state) {
  TClass c(5000, 200);
  const TItemResponses responses = ReadItemResponses(c.S);
  for (auto _ : state) benchmark::DoNotOptimize(ComputeItemStatistics(responses).Test.Alpha);
}
} // namespace

BENCHMARK(ItemFigures)->Name("ItemStats/5000x200/FiguresOnly")->Unit(benchmark::kMillisecond);
BENCHMARK(ItemStats)->Name("ItemStats/5000x200")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
