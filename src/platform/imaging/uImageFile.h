#pragma once
// Image files as one-bit pages: every frame of a TIFF file (or the one image
// of another format Leptonica reads), and single pages written as CCITT
// Group 4 TIFF. Every failure raises EImageError naming the file, and the
// page when one page of several fails.
#include "TBitPage.h"

#include <cstdint>
#include <string>
#include <vector>

// An image file's pages, read one at a time: counting them decodes nothing,
// and a page is decoded only when asked for, so a long or damaged file never
// needs more memory than one page. A page larger than any answer sheet is
// refused before it is decoded.
class TImageFile {
public:
  // `bytes` is the whole file; `name` is used in messages only. Raises
  // EImageError when the bytes are no image this program reads.
  TImageFile(std::string bytes, std::string name);
  static TImageFile Load(const std::string &path);

  int PageCount() const { return static_cast<int>(FPageOffsets.size()); }
  // Page `index` (0-based); frames that are not one bit deep are converted
  // with Floyd–Steinberg error diffusion.
  TBitPage Page(int index) const;
  // The same into `page`, keeping its storage when it is large enough, so
  // that a reader decoding page after page does not allocate for each.
  void PageInto(int index, TBitPage &page) const;
  const std::string &Name() const { return FName; }
  // The text a TIFF page carries as its description ("" when none, or for
  // other formats); the program marks the files it makes with it.
  std::string PageDescription(int index) const;

private:
  std::string FBytes, FName;
  bool FTiff = false;
  std::vector<uint64_t> FPageOffsets; // TIFF: each page's directory; else one entry
};

// The whole file's bytes; raises EImageError naming the file when it cannot
// be read.
std::string ReadImageFileBytes(const std::string &path);

// Every page at once; for files known to be short (a page written by us).
std::vector<TBitPage> LoadImagePages(const std::string &path);

// The same from the file's bytes; `name` is used in messages only.
std::vector<TBitPage> DecodeImagePages(const std::string &bytes, const std::string &name);

// Writes the page as a one-page Group 4 TIFF, replacing any file there. A
// non-empty `description` is stored as the page's description.
void SaveTiffG4(const std::string &path, const TBitPage &page, const std::string &description = "");

// Adds the page as a further Group 4 frame at the end of a TIFF file
// (creating it when missing).
void AppendTiffG4(const std::string &path, const TBitPage &page, const std::string &description = "");

// The page as the bytes of a one-page Group 4 TIFF.
std::string EncodeTiffG4(const TBitPage &page, const std::string &description = "");
