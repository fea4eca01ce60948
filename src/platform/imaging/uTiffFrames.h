#pragma once
// Inside the imaging folder: the pages of a TIFF file held in memory, over
// libtiff, read one at a time. The page chain is walked by our own code
// first, so a chain that points back into itself is read once and a page that
// lies outside the file is known before any pixel is decoded.
#include "TBitPage.h"

#include <cstdint>
#include <string>
#include <vector>

// More pages than any stack of answer sheets fed at once.
inline constexpr size_t kMaxTiffPages = 10000;

// Whether the bytes start like a TIFF file (classic or big).
bool IsTiffBytes(const std::string &bytes);

// Where each page's directory starts, in chain order. The chain ends at a
// zero link, at a directory seen before, or after kMaxTiffPages pages. A link
// to a directory that does not lie wholly inside the file ends the chain
// after that page, which then fails when read.
std::vector<uint64_t> TiffPageOffsets(const std::string &bytes);

// The page whose directory starts at `offset`: one-bit pages are copied as
// they are, others turned to grey and dithered row by row. Raises EImageError
// with `what` ("Page 3 of the image file ...") at the start of its message.
TBitPage ReadTiffPage(const std::string &bytes, uint64_t offset, const std::string &what);
// The same into `page`, whose storage is kept when it is large enough; on an
// error the page holds no usable image.
void ReadTiffPageInto(const std::string &bytes, uint64_t offset, const std::string &what, TBitPage &page);

// The page's ImageDescription text; "" when it has none or cannot be read.
std::string TiffPageDescription(const std::string &bytes, uint64_t offset);
