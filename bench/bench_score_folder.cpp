// Whole-folder throughput: a folder of 200-dpi Group 4 answer sheets scored
// end to end — decoded, recognised, ingested and scored — as "Score
// Directory" does it, beside bare libtiff decoding of the same files on one
// core (the floor); the pages of long TIFF and PDF files; and the peak memory
// of a process scoring a small and a large folder.
#include "../tests/pdf/MiniPdf.h"
#include "../tests/recognition/TestSheet.h"
#include "../tests/session/SheetRows.h"
#include "ISound.h"
#include "TScriptedPrompts.h"
#include "TestSession.h"
#include "uImageFile.h"
#include "uScanLine.h"
#include "uScoreRun.h"

#include <benchmark/benchmark.h>
#include <tiffio.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <utility>

namespace {
constexpr int kQuestions = 50;

// Light dust on the folder benchmarks' sheets; "speckled" sheets carry as
// much as the recognition benchmark's.
constexpr double kLightDust = 0.0005, kSpeckle = 0.002;
// A class of its own, as worn scanner glass gives: salt-and-pepper noise
// over 0.05 to 0.2 % of the pixels, a different share on every sheet.
constexpr double kSaltAndPepper = -1;

TBitPage Sheet(int id, int variant, double dust = kLightDust) {
  TSheetRows rows(5);
  rows.Id(std::to_string(id));
  for (int k = 1; k <= kQuestions; ++k) rows.Mark(k, 1 + (k + variant * (k % 3 == 0)) % 6);
  TTestSheet sheet(200);
  for (int r = 0; r < TTestSheet::kRows; ++r)
    for (char c : rows.Rows[r]) sheet.Fill(r + 1, c - 'A' + 1);
  if (dust >= 0) {
    sheet.Speckle(dust, id);
    return sheet.Page();
  }
  TBitPage page = sheet.Page();
  std::mt19937 rng(static_cast<uint32_t>(id));
  const double share = std::uniform_real_distribution<double>(0.0005, 0.002)(rng);
  std::uniform_int_distribution<int> x(0, page.Width() - 1), y(0, page.Height() - 1);
  for (int64_t n = static_cast<int64_t>(share * page.Width() * page.Height()); n > 0; --n) {
    const int px = x(rng), py = y(rng);
    page.SetBlack(px, py, !page.IsBlack(px, py));
  }
  return page;
}

// Writes `count` sheets numbered from 10000 into `folder`, and their key.
void MakeSheets(const std::string &folder, int count, const std::string &key, double dust) {
  for (int i = 0; i < count; ++i)
    SaveTiffG4(folder + "/sheet" + std::to_string(10000 + i) + ".tif", Sheet(10000 + i, i, dust));
  if (!key.empty()) SaveTiffG4(key, Sheet(10000, 0, dust));
}

std::vector<std::string> &MadeFolders() {
  static std::vector<std::string> folders;
  static const bool cleanup = (std::atexit([] {
                                 for (const std::string &f : folders) std::filesystem::remove_all(f);
                               }),
                               true);
  (void)cleanup;
  return folders;
}

std::string NewFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tallymere-bench-XXXXXX").string();
  MadeFolders().push_back(mkdtemp(pattern.data()));
  return MadeFolders().back();
}

// Each folder is made once; scoring single-page TIFFs writes nothing into it.
// Sheets are numbered from 10000 so that every count has 5-digit IDs.
const std::string &SheetFolder(int count, double dust = kLightDust) {
  static std::map<std::pair<int, double>, std::string> folders;
  std::string &folder = folders[{count, dust}];
  if (!folder.empty()) return folder;
  folder = NewFolder();
  MakeSheets(folder, count, "", dust);
  return folder;
}

// A session keyed by the first sheet of the folder, ready for students.
struct TKeyedSession {
  TScriptedPrompts Prompts;
  TSilentSound Sound;
  TestSession Session{Prompts, Sound};
  explicit TKeyedSession(const std::string &keyFile) {
    Session.SetFormNumber("33005");
    Session.BuildSessionTables(kQuestions);
    Session.InitPointValues();
    TScoreRun(Session, true).ScoreSheetImage(keyFile);
  }
};

void SetSheetCounters(benchmark::State &state, int64_t sheets) {
  state.SetItemsProcessed(sheets);
  state.counters["per_sheet"] =
      benchmark::Counter(double(sheets), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// A whole class: the per-sheet time at 3000 sheets should match that at 300.
void ScoreFolderSheets(benchmark::State &state, double dust) {
  const int count = static_cast<int>(state.range(0));
  const std::string &folder = SheetFolder(count, dust);
  for (auto _ : state) {
    TKeyedSession keyed(folder + "/sheet10000.tif");
    TScoreRun run(keyed.Session, false);
    run.SetJobs(static_cast<int>(state.range(1)));
    run.ScoreFolder(folder);
    if (keyed.Session.kbmData.RecordCount() != count) state.SkipWithError("not every sheet was scored");
    benchmark::DoNotOptimize(keyed.Session.ScoreLabel);
  }
  SetSheetCounters(state, state.iterations() * count);
}

// The floor for a folder: bare libtiff decoding of each of its files in turn
// on one core, as a plain reader would. False when a file cannot be opened.
bool DecodeWithLibtiff(const std::vector<std::string> &files) {
  for (const std::string &file : files) {
    TIFF *tif = TIFFOpen(file.c_str(), "r");
    if (!tif) return false;
    std::vector<uint8_t> strip(TIFFStripSize(tif));
    for (tstrip_t s = 0; s < TIFFNumberOfStrips(tif); ++s) TIFFReadEncodedStrip(tif, s, strip.data(), -1);
    benchmark::DoNotOptimize(strip.data());
    TIFFClose(tif);
  }
  return true;
}

std::vector<std::string> FilesOf(const std::string &folder) {
  std::vector<std::string> files;
  for (const auto &entry : std::filesystem::directory_iterator(folder)) files.push_back(entry.path().string());
  return files;
}

void DecodeLibtiffFolder(benchmark::State &state) {
  const std::vector<std::string> files = FilesOf(SheetFolder(static_cast<int>(state.range(0)), kSaltAndPepper));
  for (auto _ : state)
    if (!DecodeWithLibtiff(files)) return state.SkipWithError("libtiff cannot open a sheet");
  SetSheetCounters(state, state.iterations() * static_cast<int64_t>(files.size()));
}

// One long file of student sheets in a folder of its own: a multi-page TIFF,
// or a PDF (each page rendered, then split like the TIFF). Every round scores
// a fresh copy, as a first run does, writing the page files.
void ScoreLongFile(benchmark::State &state, bool pdf) {
  const int pages = static_cast<int>(state.range(0));
  const std::string source = NewFolder();
  std::vector<TBitPage> sheets;
  for (int i = 0; i < pages; ++i) sheets.push_back(Sheet(10000 + i, i, kSpeckle));
  const std::string key = source + "/key.tif", name = pdf ? "class.pdf" : "class.tif";
  SaveTiffG4(key, sheets[0]);
  if (pdf) {
    std::ofstream(source + "/" + name, std::ios::binary) << MiniPdf(sheets);
  } else {
    SaveTiffG4(source + "/" + name, sheets[0]);
    for (int i = 1; i < pages; ++i) AppendTiffG4(source + "/" + name, sheets[i]);
  }
  sheets.clear();
  for (auto _ : state) {
    state.PauseTiming();
    const std::string round = NewFolder();
    std::filesystem::copy_file(source + "/" + name, round + "/" + name);
    TKeyedSession keyed(key);
    state.ResumeTiming();
    TScoreRun run(keyed.Session, false);
    run.SetJobs(static_cast<int>(state.range(1)));
    run.ScoreFile(round + "/" + name);
    if (keyed.Session.kbmData.RecordCount() != pages) state.SkipWithError("not every page was scored");
    state.PauseTiming();
    std::filesystem::remove_all(round);
    state.ResumeTiming();
  }
  SetSheetCounters(state, state.iterations() * pages);
}

// A folder of one-page PDF files, as some scanners leave them: each is
// rendered, written as a TIFF beside it and scored. Every round scores a fresh
// copy, as a first run does.
void ScorePdfFolder(benchmark::State &state) {
  const int count = static_cast<int>(state.range(0));
  const std::string source = NewFolder();
  for (int i = 0; i < count; ++i)
    std::ofstream(source + "/sheet" + std::to_string(10000 + i) + ".pdf", std::ios::binary)
        << MiniPdf({Sheet(10000 + i, i, kSpeckle)});
  const std::string key = NewFolder() + "/key.tif";
  SaveTiffG4(key, Sheet(10000, 0, kSpeckle));
  for (auto _ : state) {
    state.PauseTiming();
    const std::string round = NewFolder();
    std::filesystem::copy(source, round);
    TKeyedSession keyed(key);
    state.ResumeTiming();
    TScoreRun run(keyed.Session, false);
    run.SetJobs(static_cast<int>(state.range(1)));
    run.ScoreFolder(round);
    if (keyed.Session.kbmData.RecordCount() != count) state.SkipWithError("not every sheet was scored");
    state.PauseTiming();
    std::filesystem::remove_all(round);
    state.ResumeTiming();
  }
  SetSheetCounters(state, state.iterations() * count);
}

// The most memory this process has held, in megabytes (its VmHWM).
double PeakResidentMb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}

// Scores a folder once on two cores, in a process of its own, and prints the
// process's peak memory; exit status 0 when every sheet became a record.
constexpr const char *kScoreOnce = "--score-folder-once", *kMakeSheets = "--make-speckled-sheets",
                     *kDecodeOnce = "--decode-folder-once";
int ScoreFolderOnce(const std::string &folder) {
  const auto count = std::distance(std::filesystem::directory_iterator(folder), {});
  {
    TKeyedSession keyed(folder + "/sheet10000.tif");
    TScoreRun run(keyed.Session, false);
    run.SetJobs(2);
    run.ScoreFolder(folder);
    if (keyed.Session.kbmData.RecordCount() != count) return 1;
  }
  std::printf("%.1f\n", PeakResidentMb());
  return 0;
}

// The most memory a process scoring the folder on two cores holds: this
// program scores it once in a fresh process, which tells its peak.
void PeakMemory(benchmark::State &state) {
  const std::string &folder = SheetFolder(static_cast<int>(state.range(0)));
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  double peakMb = 0;
  for (auto _ : state) {
    FILE *child = popen(("'" + self + "' " + kScoreOnce + " '" + folder + "'").c_str(), "r");
    double mb = 0;
    const bool read = child && std::fscanf(child, "%lf", &mb) == 1;
    if (!child || pclose(child) != 0 || !read) return state.SkipWithError("the scoring process failed");
    peakMb = std::max(peakMb, mb);
  }
  state.counters["peak_MB"] = peakMb;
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
BENCHMARK_CAPTURE(ScoreFolderSheets, light, kLightDust)
    ->Name("ScoreFolder/100sheets")
    ->ArgNames({"", "jobs"})
    ->Args({100, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// Sheets are read on `jobs` cores; the per-sheet time at 3000 sheets should
// match that at 300.
BENCHMARK_CAPTURE(ScoreFolderSheets, light, kLightDust)
    ->Name("ScoreFolder/300sheets")
    ->ArgNames({"", "jobs"})
    ->Args({300, 1})
    ->Args({300, 2})
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(ScoreFolderSheets, light, kLightDust)
    ->Name("ScoreFolder/3000sheets")
    ->ArgNames({"", "jobs"})
    ->Args({3000, 1})
    ->Args({3000, 2})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// A year group of speckled sheets (salt and pepper over 0.05 to 0.2 % of the
// pixels, Group 4, one strip): two jobs should take at most 0.7 times the bare
// decoding of the same files on one core.
BENCHMARK(DecodeLibtiffFolder)
    ->Name("DecodeLibtiff/1000speckled")
    ->Arg(1000)
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(ScoreFolderSheets, speckled, kSaltAndPepper)
    ->Name("ScoreFolder/1000speckled")
    ->ArgNames({"", "jobs"})
    ->Args({1000, 1})
    ->Args({1000, 2})
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(ScoreLongFile, tiff, false)
    ->Name("ScoreLongFile/tiff")
    ->ArgNames({"pages", "jobs"})
    ->Args({100, 1})
    ->Args({100, 2})
    ->Args({1000, 2})
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(ScoreLongFile, pdf, true)
    ->Name("ScoreLongFile/pdf")
    ->ArgNames({"pages", "jobs"})
    ->Args({30, 1})
    ->Args({30, 2})
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(ScorePdfFolder)
    ->Name("ScoreFolder/pdfs")
    ->ArgNames({"files", "jobs"})
    ->Args({40, 1})
    ->Args({40, 2})
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// Peak memory at 3000 sheets should stay within 1.5 times that at 300.
BENCHMARK(PeakMemory)->Name("PeakMemory/300sheets")->Arg(300)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(PeakMemory)->Name("PeakMemory/3000sheets")->Arg(3000)->Iterations(1)->Unit(benchmark::kMillisecond);
int main(int argc, char **argv) {
  if (argc == 3 && std::string(argv[1]) == kScoreOnce) return ScoreFolderOnce(argv[2]);
  if (argc == 3 && std::string(argv[1]) == kDecodeOnce) return DecodeWithLibtiff(FilesOf(argv[2])) ? 0 : 1;
  // The speckled class for timing by hand: FOLDER COUNT KEY.
  if (argc == 5 && std::string(argv[1]) == kMakeSheets) return MakeSheets(argv[2], std::atoi(argv[3]), argv[4], kSaltAndPepper), 0;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
