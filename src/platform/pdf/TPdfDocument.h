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

  int PageCount() const;
  // Page `index` (0-based) at `dpi` dots per inch in both directions.
  TBitPage RenderPage(int index, int dpi) const;

private:
  struct TImpl;
  std::unique_ptr<TImpl> FImpl;
};

// The whole file, or EPdfError naming it.
std::string ReadPdfFile(const std::string &path);
