#pragma once
// A PDF document held in memory, its pages rendered as one-bit pages: drawn in
// 8-bit grey at the asked resolution, then dithered by Floyd–Steinberg error
// diffusion. A document that cannot be opened, or holds more than
// kMaxPdfPages pages, raises EPdfError. Each page is drawn in a child process
// within PdfPageTimeLimit().
#include "EUserError.h"
#include "TBitPage.h"

#include <chrono>
#include <memory>
#include <string>

// More pages than a class's sheets scanned into one file: a longer PDF is
// refused when it is opened.
inline constexpr int kMaxPdfPages = 2000;

// How long drawing one page may take before it is given up (a page of
// millions of strokes would draw for many minutes). Tests shorten it.
std::chrono::milliseconds PdfPageTimeLimit();
void SetPdfPageTimeLimit(std::chrono::milliseconds limit);

class EPdfError : public EUserError {
public:
  using EUserError::EUserError;
};

class TPdfDocument {
public:
  // `bytes` is the whole file; `name` is used in messages only.
  TPdfDocument(std::string bytes, const std::string &name);
  ~TPdfDocument();
  TPdfDocument(const TPdfDocument &) = delete;
  TPdfDocument &operator=(const TPdfDocument &) = delete;

  // Another document over the same bytes, for use on another thread: one
  // document is never used by two threads at once, the bytes are only read.
  std::unique_ptr<TPdfDocument> Reopened() const;

  int PageCount() const;
  // Page `index` (0-based) at `dpi` dots per inch in both directions. A page
  // that cannot be drawn, or not in time, raises EPdfError naming the page.
  TBitPage RenderPage(int index, int dpi) const;

private:
  TPdfDocument(std::shared_ptr<const std::string> bytes, const std::string &name);
  struct TImpl;
  std::unique_ptr<TImpl> FImpl;
};

// The whole file, or EPdfError naming it.
std::string ReadPdfFile(const std::string &path);
