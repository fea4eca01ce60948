// Photo speed: a 12-megapixel phone photo of a filled sheet read, flattened
// and recognised, against libjpeg decoding the same file in colour. The
// figure to watch is Photo ÷ DecodeJpeg in the same run; it should stay at
// 2 or below.
#include "../tests/photo/PhotoSheets.h"

#include <benchmark/benchmark.h>
#include <jpeglib.h>

#include <stdexcept>

namespace {
const std::string &Photo12MP() {
  static const std::string jpeg = [] {
    TPhotoLook look;
    look.Width = 3000, look.Height = 4000, look.Colour = true;
    return PhotographSheet(SeededStudentSheet(3), 3, look).Jpeg;
  }();
  return jpeg;
}

void Photo(benchmark::State &state) {
  const std::string &jpeg = Photo12MP();
  for (auto _ : state) benchmark::DoNotOptimize(ScanLineOf(PhotoFilePage(jpeg, "photo.jpg")));
}

void DecodeJpeg(benchmark::State &state) {
  const std::string &jpeg = Photo12MP();
  std::vector<uint8_t> row;
  for (auto _ : state) {
    jpeg_decompress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(jpeg.data()), jpeg.size());
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    row.resize(static_cast<size_t>(info.output_width) * info.output_components);
    for (JSAMPROW line = row.data(); info.output_scanline < info.output_height;) jpeg_read_scanlines(&info, &line, 1);
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    benchmark::DoNotOptimize(row.data());
  }
}
} // namespace

BENCHMARK(Photo)->Name("Photo/12MP")->Unit(benchmark::kMillisecond);
BENCHMARK(DecodeJpeg)->Name("DecodeJpeg/12MP")->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
