#pragma once
// Files the scoring writes beside a source: the TIFF made from a PDF, and one
// file per page of a multi-page file. They are kept after scoring, so a later
// run finds them already there. Each page of such a file carries a mark
// naming its source, so that scoring the source again (after a new scan under
// the same name) replaces them; a file without that mark is someone else's
// and is never replaced.
#include "uTiffPages.h"

#include <string>

// The mark of the files made from `source` (a path; only its name counts):
// `page` 0 for the TIFF made from a PDF, else the page number of a page file.
std::string DerivedMark(const std::string &source, int page);

// Whether the image file at `path` carries `mark` (names compared without
// regard to case).
bool CarriesMark(const std::string &path, const std::string &mark);

// Puts `pages` at `path` (or at the existing file of that name in another
// case) and returns where they are. A file already holding exactly these
// pages stays; one carrying `mark` is replaced; a file holding anything else
// is never replaced: the error names both files.
std::string PutDerivedFile(const std::string &path, const TPageSource &pages, const std::string &source,
                           const std::string &mark);

// The same for one page whose file bytes were encoded already (with `mark`).
std::string PutDerivedPage(const std::string &path, const TBitPage &page, const std::string &encoded,
                           const std::string &source, const std::string &mark);

// Where a file made a page at a time goes: `path`, or the existing file of
// that name in another case when it carries `mark`; any other existing file
// raises the same error.
std::string DerivedTarget(const std::string &path, const std::string &source, const std::string &mark);
