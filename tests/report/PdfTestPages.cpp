/*
 * Reads PDF pages back through Poppler for tests: each public function reloads the document
 * through Open, then takes one page from it as a page count, a one-bit TBitPage or UTF-8 text.
 * Open installs a do-nothing debug handler for all of Poppler before loading, and throws
 * std::runtime_error naming the path when the file will not load, so a missing PDF fails the test
 * with its name.
 */
#include "PdfTestPages.h"

#include <memory>
#include <poppler-document.h>
#include <poppler-global.h>
#include <poppler-image.h>
#include <poppler-page-renderer.h>
#include <poppler-page.h>
#include <stdexcept>

namespace {
void Quiet(const std::string &, void *) {}

std::unique_ptr<poppler::document> Open(const std::string &path) {
  // Printed PDFs carry Type 3 fonts whose warnings say nothing to a test.
  poppler::set_debug_error_function(Quiet, nullptr);
  std::unique_ptr<poppler::document> doc(poppler::document::load_from_file(path));
  if (!doc) throw std::runtime_error("cannot open PDF " + path);
  return doc;
}
} // namespace

int PdfPageCount(const std::string &path) { return Open(path)->pages(); }

TBitPage PdfPageToBits(const std::string &path, int pageIndex, int dpi) {
  auto doc = Open(path);
  std::unique_ptr<poppler::page> page(doc->create_page(pageIndex));
  poppler::page_renderer renderer;
  renderer.set_image_format(poppler::image::format_gray8);
  poppler::image image = renderer.render_page(page.get(), dpi, dpi);
  TBitPage bits(image.width(), image.height(), dpi, dpi);
  const char *data = image.const_data();
  for (int y = 0; y < image.height(); ++y) {
    // Rows are stepped by bytes_per_row rather than by width, since a row may be padded; in gray8
    // each pixel is one byte.
    auto row = reinterpret_cast<const unsigned char *>(data + y * image.bytes_per_row());
    // Grey below 128 turns black, so a grey of 127 is black and 128 stays white.
    for (int x = 0; x < image.width(); ++x)
      if (row[x] < 128) bits.SetBlack(x, y, true);
  }
  return bits;
}

std::string PdfPageText(const std::string &path, int pageIndex) {
  auto doc = Open(path);
  std::unique_ptr<poppler::page> page(doc->create_page(pageIndex));
  auto bytes = page->text().to_utf8();
  return std::string(bytes.begin(), bytes.end());
}

std::string PdfPageRawText(const std::string &path, int pageIndex) {
  auto doc = Open(path);
  std::unique_ptr<poppler::page> page(doc->create_page(pageIndex));
  auto bytes = page->text(poppler::rectf(), poppler::page::raw_order_layout).to_utf8();
  return std::string(bytes.begin(), bytes.end());
}
