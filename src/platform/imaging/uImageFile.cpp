/*
 * Reads image files into one-bit pages and writes pages as Group 4 TIFF through Leptonica.
 * TImageFile keeps the whole file's bytes and, for TIFF, the offset of each page's directory,
 * found when it is built; PageInto then decodes only the page asked for, TIFF pages through the
 * frame reader at their offsets and any other format through Leptonica. The free functions load
 * every page at once or write one page, with a description stored as the pix's text.
 */
#include "uImageFile.h"

#include "EImageError.h"
#include "LeptonicaPix.h"
#include "uImageHeader.h"
#include "uTiffFrames.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

std::string ReadImageFileBytes(const std::string &path) {
  // A folder opens like an empty file here; say what it is instead of calling it damaged.
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) throw EImageError("\"" + path + "\" is a folder, not an image file.");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw EImageError("Cannot open the image file \"" + path + "\": " + std::strerror(errno) + ".");
  // Read at once into a string of the file's size, as long as that holds;
  // a file that grows meanwhile is read on to its end.
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  // When the size cannot be had, the string starts empty and the whole file comes through the
  // stream copy below.
  std::string bytes(ec ? 0 : static_cast<size_t>(size), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // gcount keeps only what was read, so a file that shrank since its size was taken leaves no zero
  // tail.
  bytes.resize(static_cast<size_t>(in.gcount()));
  // Only a stream still good after filling the string can hold more bytes; a short read has
  // already set eof.
  if (in && in.peek() != std::char_traits<char>::eof()) {
    std::ostringstream rest;
    rest << in.rdbuf();
    bytes += rest.str();
  }
  // Reaching the end sets eof and fail but not bad, so only a real read error raises here.
  if (in.bad()) throw EImageError("Cannot read the image file \"" + path + "\".");
  return bytes;
}

namespace {
std::string PageOf(int index, const std::string &name) {
  // The index is 0-based and messages count from 1, so index 2 reads "Page 3".
  return "Page " + std::to_string(index + 1) + " of the image file \"" + name + "\"";
}

// A format other than TIFF: one image, its size checked from its header.
TBitPage OtherFormatPage(const std::string &bytes, const std::string &name) {
  const auto *data = reinterpret_cast<const l_uint8 *>(bytes.data());
  // The header is checked first, so an oversize picture is refused before any pixel is decoded.
  CheckedImageFormat(bytes, name, "answer sheet");
  TPixPtr pix(pixReadMem(data, bytes.size()));
  if (!pix) throw UnreadableImage(name);
  return PageFromPix(pix.get());
}

// Leptonica stores a pix's text as the TIFF page's description.
TPixPtr DescribedPix(const TBitPage &page, const std::string &description) {
  TPixPtr pix = PixFromPage(page);
  if (!description.empty()) pixSetText(pix.get(), description.c_str());
  return pix;
}

// Mode "w" replaces the file and "a" adds a frame; both write the same pix with its text.
void WriteTiffG4(const std::string &path, const TBitPage &page, const char *mode, const std::string &description) {
  QuietLeptonica();
  TPixPtr pix = DescribedPix(page, description);
  if (pixWriteTiff(path.c_str(), pix.get(), IFF_TIFF_G4, mode) != 0)
    throw EImageError("Cannot write the image file \"" + path + "\".");
}
} // namespace

TImageFile::TImageFile(std::string bytes, std::string name) : FBytes(std::move(bytes)), FName(std::move(name)) {
  QuietLeptonica();
  FTiff = IsTiffBytes(FBytes);
  // A TIFF is only walked for its page directories here; no page is decoded until asked for.
  if (FTiff) {
    FPageOffsets = TiffPageOffsets(FBytes);
    if (FPageOffsets.empty()) throw UnreadableImage(FName);
    return;
  }
  l_int32 format = IFF_UNKNOWN;
  const auto *data = reinterpret_cast<const l_uint8 *>(FBytes.data());
  // Fewer than 12 bytes or a format Leptonica does not know is refused at once, not when a page is
  // asked for.
  if (FBytes.size() < 12 || findFileFormatBuffer(data, &format) != 0 || format == IFF_UNKNOWN)
    throw UnreadableImage(FName);
  // A single entry makes PageCount 1; its value goes unused, since OtherFormatPage decodes the
  // whole file.
  FPageOffsets = {0};
}

TImageFile TImageFile::Load(const std::string &path) { return TImageFile(ReadImageFileBytes(path), path); }

TBitPage TImageFile::Page(int index) const {
  TBitPage page;
  PageInto(index, page);
  return page;
}

void TImageFile::PageInto(int index, TBitPage &page) const {
  // Checked first, so a bad index, negative ones included, gets its own message.
  if (index < 0 || index >= PageCount()) throw EImageError(PageOf(index, FName) + " does not exist.");
  if (!FTiff) {
    // Each call decodes the whole file again; nothing is kept between calls.
    page = OtherFormatPage(FBytes, FName);
    return;
  }
  // A one-page file's message names the file alone, as the user sees one image.
  const std::string what = PageCount() == 1 ? "The image file \"" + FName + "\"" : PageOf(index, FName);
  ReadTiffPageInto(FBytes, FPageOffsets[index], what, page);
}

std::vector<TBitPage> DecodeImagePages(const std::string &bytes, const std::string &name) {
  const TImageFile file(bytes, name);
  std::vector<TBitPage> pages;
  // Every page is decoded and held at once, unlike reading through TImageFile page by page.
  for (int i = 0; i < file.PageCount(); ++i) pages.push_back(file.Page(i));
  return pages;
}

std::vector<TBitPage> LoadImagePages(const std::string &path) {
  return DecodeImagePages(ReadImageFileBytes(path), path);
}

std::string TImageFile::PageDescription(int index) const {
  // An index out of range gives "" rather than raising, the same as a page with no description.
  if (!FTiff || index < 0 || index >= PageCount()) return "";
  return TiffPageDescription(FBytes, FPageOffsets[index]);
}

void SaveTiffG4(const std::string &path, const TBitPage &page, const std::string &description) {
  WriteTiffG4(path, page, "w", description);
}

void AppendTiffG4(const std::string &path, const TBitPage &page, const std::string &description) {
  WriteTiffG4(path, page, "a", description);
}

std::string EncodeTiffG4(const TBitPage &page, const std::string &description) {
  QuietLeptonica();
  TPixPtr pix = DescribedPix(page, description);
  l_uint8 *data = nullptr;
  size_t size = 0;
  // Leptonica allocates the encoded buffer; it is copied into the string and then freed with
  // lept_free.
  if (pixWriteMemTiff(&data, &size, pix.get(), IFF_TIFF_G4) != 0 || !data)
    throw EImageError("Cannot encode the page as a Group 4 TIFF image.");
  std::string bytes(reinterpret_cast<const char *>(data), size);
  lept_free(data);
  return bytes;
}
