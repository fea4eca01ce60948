#pragma once
// A PDF document held in memory, its pages rendered as one-bit pages: drawn in
// 8-bit grey at the asked resolution, then dithered by Floyd–Steinberg error
// diffusion. A document that cannot be opened raises EPdfError.
#include "EUserError.h"
#include "TBitPage.h"

#include <memory>
#include <string>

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
  // Page `index` (0-based) at `dpi` dots per inch in both directions.
  TBitPage RenderPage(int index, int dpi) const;

private:
  TPdfDocument(std::shared_ptr<const std::string> bytes, const std::string &name);
  struct TImpl;
  std::unique_ptr<TImpl> FImpl;
};

// The whole file, or EPdfError naming it.
std::string ReadPdfFile(const std::string &path);
