#pragma once
// Files the scoring writes beside a source: the TIFF made from a PDF, and one
// file per page of a multi-page file. They are kept after scoring, so a later
// run finds them already there.
#include "uTiffPages.h"

#include <string>

// Puts `pages` at `path` (or at the existing file of that name in another
// case) and returns where they are. A file already holding exactly these
// pages is an earlier result of the same source and stays; a file holding
// anything else is never replaced: the error names both files.
std::string PutDerivedFile(const std::string &path, const TPageSource &pages, const std::string &source);

// The same for one page whose file bytes were encoded already.
std::string PutDerivedPage(const std::string &path, const TBitPage &page, const std::string &encoded,
                           const std::string &source);
