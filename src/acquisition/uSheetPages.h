#pragma once
// The pages a sheet image file gives to scoring, in the order they are scored:
// a PDF rendered at 200 dots per inch and dithered, a photo flattened, a multi-page file's pages
// normalised, a single page as it is. Pages are read one at a time, when
// asked for, so a long file never needs more memory than one page, and a
// damaged page is found when its turn comes. Nothing is written.
#include "TBitPage.h"

#include <memory>
#include <string>
#include <vector>

class TSheetPages {
public:
  // Opens the file; raises an error carrying the user's message when it
  // cannot be read or is no image or PDF at all.
  explicit TSheetPages(const std::string &path);
  ~TSheetPages();
  TSheetPages(TSheetPages &&) noexcept;

  // Another reader of the same file, sharing the bytes read, for use on
  // another thread (no reader is used by two threads at once).
  TSheetPages Reopened() const;

  int Count() const;
  // Page `index` (0-based) of the source itself (a PDF rendered, a TIFF as
  // stored); a page that cannot be read raises an error naming the file and
  // the page.
  TBitPage Source(int index) const;
  // The page as scoring reads it.
  TBitPage AsScored(int index) const;

private:
  TSheetPages();
  struct TImpl;
  std::unique_ptr<TImpl> FImpl;
};

// Every page of the source itself at once, for readers that take a whole file.
std::vector<TBitPage> SourcePages(const std::string &path);
