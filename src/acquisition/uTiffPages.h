#pragma once
// Writing a run of one-bit pages as one Group 4 TIFF file, and telling whether
// a file already holds exactly such pages.
#include "TBitPage.h"

#include <string>
#include <vector>

// Writes the pages, the first one replacing any file at `path`. The file is
// built beside the target and renamed over it at the end, so a failure never
// leaves half a file.
void WriteTiffPages(const std::string &path, const std::vector<TBitPage> &pages);

// Same size and the same pixels, page by page; resolutions do not count.
bool SamePages(const std::vector<TBitPage> &a, const std::vector<TBitPage> &b);

// Whether the image file at `path` reads as exactly these pages (false when
// it cannot be read).
bool FileHoldsPages(const std::string &path, const std::vector<TBitPage> &pages);
