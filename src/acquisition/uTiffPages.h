#pragma once
// Writing a run of one-bit pages as one Group 4 TIFF file, and telling whether
// a file already holds exactly such pages. The pages come from a source that
// makes each one when asked, so only one page is held at a time.
#include "SafeFile.h"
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

// A multi-page TIFF file being written a page at a time. It is built beside
// the target and replaces it only on Commit, so a failure or a run stopped
// half way never leaves half a file; an error names the target and the
// system's reason. Every page carries `description` (none when empty).
class TTiffInMaking {
public:
  TTiffInMaking(const std::string &path, std::string description);
  void Add(const TBitPage &page);
  void Commit() { FFile.Commit(); }
  int Pages() const { return FPages; }
  const std::string &Target() const { return FFile.Target(); }

private:
  TSafeFile FFile;
  std::string FDescription;
  int FPages = 0;
};

// Writes the pages as one file, the first one replacing any file at `path`,
// in the same way.
void WriteTiffPages(const std::string &path, const TPageSource &pages, const std::string &description = "");

// The same for one page.
void WriteTiffPage(const std::string &path, const TBitPage &page, const std::string &description = "");

// Writes bytes already encoded as an image file in the same way.
void WriteImageBytes(const std::string &path, const std::string &bytes);

// Same size and the same pixels; resolutions do not count.
bool SamePage(const TBitPage &a, const TBitPage &b);

// Whether the image file at `path` reads as exactly these pages (false when
// it cannot be read). An error of the source itself is raised.
bool FileHoldsPages(const std::string &path, const TPageSource &pages);
