#include "TPdfDocument.h"

#include "uDither.h"
#include "uPageApart.h"
#include "uPageLimits.h"

#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-global.h>
#include <poppler/cpp/poppler-page-renderer.h>
#include <poppler/cpp/poppler-page.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>

namespace {
// Held around every use of Poppler in this process and around the copy that
// draws a page, so that the copy never starts inside Poppler's own locks.
std::mutex &PopplerLock() {
  static std::mutex lock;
  return lock;
}

std::atomic<long long> &TimeLimitMs() {
  static std::atomic<long long> ms{20000};
  return ms;
}

// Room for drawing one page of the largest sheet in grey and dithering it.
constexpr size_t kDrawingMemory = size_t(1) << 30;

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

std::chrono::milliseconds PdfPageTimeLimit() { return std::chrono::milliseconds(TimeLimitMs().load()); }
void SetPdfPageTimeLimit(std::chrono::milliseconds limit) { TimeLimitMs() = limit.count(); }

struct TPdfDocument::TImpl {
  std::shared_ptr<const std::string> Bytes; // Poppler reads from this buffer for the document's life
  std::string Name;
  std::unique_ptr<poppler::document> Doc;
  int Pages = 0;
  ~TImpl() {
    std::lock_guard<std::mutex> lock(PopplerLock());
    Doc.reset();
  }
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
  std::lock_guard<std::mutex> lock(PopplerLock());
  FImpl->Doc.reset(poppler::document::load_from_raw_data(FImpl->Bytes->data(), int(FImpl->Bytes->size())));
  if (!FImpl->Doc) throw EPdfError("The PDF file \"" + name + "\" is damaged or not a PDF file; it cannot be opened.");
  if (FImpl->Doc->is_locked())
    throw EPdfError("The PDF file \"" + name + "\" is protected by a password; it cannot be opened.");
  FImpl->Pages = FImpl->Doc->pages();
  if (FImpl->Pages > kMaxPdfPages)
    throw EPdfError("The PDF file \"" + name + "\" has " + std::to_string(FImpl->Pages) + " pages; at most " +
                    std::to_string(kMaxPdfPages) +
                    " pages are read from one file.\r\nSplit it into smaller files, then score again.");
}

TPdfDocument::~TPdfDocument() = default;

int TPdfDocument::PageCount() const { return FImpl->Pages; }

namespace {
// Runs in the drawing copy of the process.
std::optional<TBitPage> Draw(poppler::page &page, int dpi) {
  poppler::page_renderer renderer;
  // Grey, not Poppler's one-bit format: its rows come out sheared at some widths.
  renderer.set_image_format(poppler::image::format_gray8);
  poppler::image img = renderer.render_page(&page, dpi, dpi);
  if (!img.is_valid() || img.width() <= 0 || img.height() <= 0) return std::nullopt;
  TBitPage bits = DitherRows(img);
  bits.SetResolution(dpi, dpi);
  bits.SetSourceDepth(8);
  return bits;
}

std::string Seconds(std::chrono::milliseconds limit) {
  const long long ms = limit.count();
  if (ms % 1000 == 0) return std::to_string(ms / 1000) + (ms == 1000 ? " second" : " seconds");
  return std::to_string(ms) + " milliseconds";
}
} // namespace

TBitPage TPdfDocument::RenderPage(int index, int dpi) const {
  const std::string what = "Page " + std::to_string(index + 1) + " of the PDF file \"" + FImpl->Name + "\"";
  std::unique_ptr<poppler::page> page;
  {
    std::lock_guard<std::mutex> lock(PopplerLock());
    page.reset(FImpl->Doc->create_page(index));
    if (!page) throw EPdfError(what + " cannot be read.");
    // The page's size decides the memory drawing it takes: it is judged first.
    const poppler::rectf box = page->page_rect(poppler::crop_box);
    if (std::optional<std::string> size = OversizeInches(box.width() / 72, box.height() / 72))
      throw EPdfError(what + " is " + *size + ", larger than any answer sheet; it is not read.");
  }
  const std::chrono::milliseconds limit = PdfPageTimeLimit();
  TApartPage drawn = DrawPageApart([&] { return Draw(*page, dpi); }, limit, PopplerLock(), kDrawingMemory);
  {
    std::lock_guard<std::mutex> lock(PopplerLock());
    page.reset();
  }
  if (drawn.Outcome == TApartOutcome::TimedOut)
    throw EPdfError(what + " takes longer than " + Seconds(limit) + " to draw; it is not read.");
  if (drawn.Outcome != TApartOutcome::Drawn) throw EPdfError(what + " cannot be drawn.");
  return std::move(drawn.Page);
}

std::string ReadPdfFile(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw EPdfError("Cannot open the PDF file \"" + path + "\": " + std::strerror(errno) + ".");
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (in.bad()) throw EPdfError("Cannot read the PDF file \"" + path + "\".");
  return bytes.str();
}
