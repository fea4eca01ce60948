#pragma once
// Writing a run of one-bit pages as one Group 4 TIFF file, and telling whether
// a file already holds exactly such pages. The pages come from a source that
// makes each one when asked, so only one page is held at a time.
#include "TBitPage.h"

#include <functional>
#include <string>
#include <vector>

struct TPageSource {
  int Count = 0;
  std::function<TBitPage(int index)> Page; // 0-based; may raise the reader's error
};

// The pages of a vector, as a source.
TPageSource PagesOf(const std::vector<TBitPage> &pages);

// Writes the pages, the first one replacing any file at `path`. The file is
// built beside the target and renamed over it at the end, so a failure never
// leaves half a file; an error names `path` and the system's reason.
void WriteTiffPages(const std::string &path, const TPageSource &pages);

// Writes bytes already encoded as an image file in the same way: beside the
// target, renamed over it at the end, an error naming `path`.
void WriteImageBytes(const std::string &path, const std::string &bytes);

// Same size and the same pixels; resolutions do not count.
bool SamePage(const TBitPage &a, const TBitPage &b);

// Whether the image file at `path` reads as exactly these pages (false when
// it cannot be read). An error of the source itself is raised.
bool FileHoldsPages(const std::string &path, const TPageSource &pages);
