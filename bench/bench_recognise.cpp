// Recognition speed: reading one sheet against decoding its Group 4 file.
// The figure to watch is Recognise ÷ DecodeG4 at the same resolution, in the
// same run; recognising should cost no more than decoding.
#include "../tests/recognition/TestSheet.h"
#include "uImageFile.h"
#include "uImageScore.h"

#include <benchmark/benchmark.h>
#include <tiffio.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {
// A printed sheet with pencil marks on every row and some dust, saved as a
// Group 4 file, made once per resolution.
const std::string &SheetFile(int dpi) {
  static std::map<int, std::string> files;
  auto it = files.find(dpi);
  if (it != files.end()) return it->second;
  TTestSheet sheet(dpi);
  for (int row = 1; row <= TTestSheet::kRows; ++row) sheet.Fill(row, 2 + row % 6), sheet.Fill(row, 10 + row % 5);
  sheet.Speckle(0.002, 42);
  const std::string path =
      (std::filesystem::temp_directory_path() / ("tallymere-bench-" + std::to_string(dpi) + ".tif")).string();
  SaveTiffG4(path, sheet.Page());
  return files[dpi] = path;
}

void Recognise(benchmark::State &state, int dpi, bool measuring) {
  TImagePages pages = LoadImagePages(SheetFile(dpi));
  for (auto _ : state) {
    TImageScore score;
    score.SetMeasuring(measuring);
    score.Recognise(pages);
    benchmark::DoNotOptimize(score.PageText());
  }
}

void DecodeG4(benchmark::State &state, int dpi) {
  for (auto _ : state) benchmark::DoNotOptimize(LoadImagePages(SheetFile(dpi)));
}

// The floor: bare libtiff decoding of the same file into a buffer.
void DecodeLibtiff(benchmark::State &state, int dpi) {
  for (auto _ : state) {
    TIFF *tif = TIFFOpen(SheetFile(dpi).c_str(), "r");
    if (!tif) return state.SkipWithError("libtiff cannot open the sheet");
    std::vector<uint8_t> strip(TIFFStripSize(tif));
    for (tstrip_t s = 0; s < TIFFNumberOfStrips(tif); ++s) TIFFReadEncodedStrip(tif, s, strip.data(), -1);
    benchmark::DoNotOptimize(strip.data());
    TIFFClose(tif);
  }
}

// Writing a page file of a multi-page sheet file costs this much.
void EncodeG4(benchmark::State &state, int dpi) {
  const TBitPage page = LoadImagePages(SheetFile(dpi))[0];
  for (auto _ : state) benchmark::DoNotOptimize(EncodeTiffG4(page));
}

void RecogniseFile(benchmark::State &state, int dpi) {
  for (auto _ : state) {
    TImagePages pages = LoadImagePages(SheetFile(dpi));
    TImageScore score;
    score.Recognise(pages);
    benchmark::DoNotOptimize(score.PageText());
  }
}
} // namespace

BENCHMARK_CAPTURE(Recognise, 200dpi, 200, false)->Name("Recognise/200dpi")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Recognise, 300dpi, 300, false)->Name("Recognise/300dpi")->Unit(benchmark::kMillisecond);
// Keeping what every row measured, as scoring runs do for their doubts.
BENCHMARK_CAPTURE(Recognise, 200dpi_measuring, 200, true)
    ->Name("Recognise/200dpi/measuring")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Recognise, 300dpi_measuring, 300, true)
    ->Name("Recognise/300dpi/measuring")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DecodeG4, 200dpi, 200)->Name("DecodeG4/200dpi")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DecodeG4, 300dpi, 300)->Name("DecodeG4/300dpi")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DecodeLibtiff, 200dpi, 200)->Name("DecodeLibtiff/200dpi")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EncodeG4, 200dpi, 200)->Name("EncodeG4/200dpi")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RecogniseFile, 200dpi, 200)->Name("RecogniseFile/200dpi")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
