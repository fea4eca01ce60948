// Reports at year-group scale: the student reports (two pages each) and the
// summary of 1,000 students on 60 questions in three groups, drawn and
// written as PDF page by page, as the program and "tallymere-cli report" do.
// Memory is best read from a fresh process, for example
//   /usr/bin/time -v bench_report --benchmark_filter=Report/Students
#include "BenchSession.h"
#include "ISound.h"
#include "ReportFiles.h"
#include "TScriptedPrompts.h"
#include "TestSession.h"
#include "uScoreReports.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {
constexpr int kQuestions = 60;

struct TYearGroup {
  TScriptedPrompts Prompts;
  TSilentSound Sound;
  TestSession S{Prompts, Sound};
  explicit TYearGroup(int students) {
    SetUpKeyedSession(S, "33004", kQuestions);
    AddGroup(2, "Number and algebra");
    AddGroup(3, "Geometry and measures");
    for (int q = 1; q <= kQuestions; ++q) {
      S.kbmQGroups.MoveTo(q - 1);
      S.kbmQGroups.Edit();
      S.kbmQGroups.SetString("QGroups", q <= kQuestions / 2 ? "(1,2)" : "(1,3)");
      S.kbmQGroups.Post();
    }
    AddBenchStudents(S, students, kQuestions);
  }
  void AddGroup(int number, const std::string &description) {
    S.kbmGroups.Append();
    S.kbmGroups.SetInteger("GGroupNo", number);
    S.kbmGroups.SetString("GGroupDesc", description);
    S.kbmGroups.Post();
  }
};

template <void (*Draw)(TestSession &, const TScoreReportOptions &, TReportDoc &)> void Report(benchmark::State &state) {
  TYearGroup year(static_cast<int>(state.range(0)));
  const std::string path = (std::filesystem::temp_directory_path() / "tallymere-bench-report.pdf").string();
  int pages = 0;
  for (auto _ : state) {
    TReportDoc doc(8.5, 11);
    auto writer = OpenReportPdf(path, {8.5, 11, "Bench"});
    doc.StreamTo(writer.get());
    Draw(year.S, {}, doc);
    doc.Finish();
    writer->Finish();
    pages = doc.PageCount();
  }
  state.counters["pages"] = pages;
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
  std::filesystem::remove(path);
}
} // namespace

BENCHMARK(Report<DrawStudentReports>)->Name("Report/Students/1000")->Arg(1000)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(Report<DrawSummaryReport>)->Name("Report/Summary/1000")->Arg(1000)->Unit(benchmark::kSecond)->Iterations(1);

BENCHMARK_MAIN();
