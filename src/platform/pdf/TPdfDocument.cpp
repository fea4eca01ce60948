#include "TPdfDocument.h"

#include "uDither.h"
#include "uPageLimits.h"

#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-global.h>
#include <poppler/cpp/poppler-page-renderer.h>
#include <poppler/cpp/poppler-page.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>

namespace {
// Poppler reports damaged objects on stderr; the caller gets our own message.
void QuietPoppler() {
  static const bool quiet = [] {
    poppler::set_debug_error_function([](const std::string &, void *) {}, nullptr);
    return true;
  }();
  (void)quiet;
}

// Grey rows as Poppler lays them out (each row bytes_per_row long), dithered
// one at a time.
TBitPage DitherRows(const poppler::image &img) {
  const int w = img.width(), h = img.height(), stride = img.bytes_per_row();
  TRowDitherer ditherer(w, h);
  const char *data = img.const_data();
  for (int y = 0; y < h; ++y)
    ditherer.AddRow(reinterpret_cast<const uint8_t *>(data) + static_cast<size_t>(y) * stride);
  return ditherer.TakePage();
}
} // namespace

struct TPdfDocument::TImpl {
  std::shared_ptr<const std::string> Bytes; // Poppler reads from this buffer for the document's life
  std::string Name;
  std::unique_ptr<poppler::document> Doc;
};

TPdfDocument::TPdfDocument(std::string bytes, const std::string &name)
    : TPdfDocument(std::make_shared<const std::string>(std::move(bytes)), name) {}

std::unique_ptr<TPdfDocument> TPdfDocument::Reopened() const {
  return std::unique_ptr<TPdfDocument>(new TPdfDocument(FImpl->Bytes, FImpl->Name));
}

TPdfDocument::TPdfDocument(std::shared_ptr<const std::string> bytes, const std::string &name)
    : FImpl(std::make_unique<TImpl>()) {
  QuietPoppler();
  FImpl->Bytes = std::move(bytes);
  FImpl->Name = name;
  FImpl->Doc.reset(poppler::document::load_from_raw_data(FImpl->Bytes->data(), int(FImpl->Bytes->size())));
  if (!FImpl->Doc) throw EPdfError("The PDF file \"" + name + "\" is damaged or not a PDF file; it cannot be opened.");
  if (FImpl->Doc->is_locked())
    throw EPdfError("The PDF file \"" + name + "\" is protected by a password; it cannot be opened.");
}

TPdfDocument::~TPdfDocument() = default;

int TPdfDocument::PageCount() const { return FImpl->Doc->pages(); }

TBitPage TPdfDocument::RenderPage(int index, int dpi) const {
  const std::string what = "Page " + std::to_string(index + 1) + " of the PDF file \"" + FImpl->Name + "\"";
  std::unique_ptr<poppler::page> page(FImpl->Doc->create_page(index));
  if (!page) throw EPdfError(what + " cannot be read.");
  // The page's size decides the memory drawing it takes: it is judged first.
  const poppler::rectf box = page->page_rect(poppler::crop_box);
  if (std::optional<std::string> size = OversizeInches(box.width() / 72, box.height() / 72))
    throw EPdfError(what + " is " + *size + ", larger than any answer sheet; it is not read.");
  poppler::page_renderer renderer;
  // Grey, not Poppler's one-bit format: its rows come out sheared at some widths.
  renderer.set_image_format(poppler::image::format_gray8);
  poppler::image img = renderer.render_page(page.get(), dpi, dpi);
  if (!img.is_valid() || img.width() <= 0 || img.height() <= 0) throw EPdfError(what + " cannot be drawn.");
  TBitPage bits = DitherRows(img);
  bits.SetResolution(dpi, dpi);
  bits.SetSourceDepth(8);
  return bits;
}

std::string ReadPdfFile(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw EPdfError("Cannot open the PDF file \"" + path + "\": " + std::strerror(errno) + ".");
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (in.bad()) throw EPdfError("Cannot read the PDF file \"" + path + "\".");
  return bytes.str();
}
