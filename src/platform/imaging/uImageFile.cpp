#include "uImageFile.h"

#include "EImageError.h"
#include "LeptonicaPix.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace {
std::string ReadWholeFile(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw EImageError("Cannot open the image file \"" + path + "\": " + std::strerror(errno) + ".");
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (in.bad()) throw EImageError("Cannot read the image file \"" + path + "\".");
  return bytes.str();
}

EImageError Unreadable(const std::string &name) {
  return EImageError("The image file \"" + name + "\" is damaged or not an image this program can read.");
}

bool IsTiff(int format) {
  switch (format) {
  case IFF_TIFF:
  case IFF_TIFF_PACKBITS:
  case IFF_TIFF_RLE:
  case IFF_TIFF_G3:
  case IFF_TIFF_G4:
  case IFF_TIFF_LZW:
  case IFF_TIFF_ZIP:
  case IFF_TIFF_JPEG:
    return true;
  default:
    return false;
  }
}

std::vector<TBitPage> TiffFrames(const l_uint8 *data, size_t size, const std::string &name) {
  TPixaPtr frames(pixaReadMemMultipageTiff(data, size));
  const int n = frames ? pixaGetCount(frames.get()) : 0;
  if (n == 0) throw Unreadable(name);
  std::vector<TBitPage> pages;
  for (int i = 0; i < n; ++i) {
    TPixPtr pix(pixaGetPix(frames.get(), i, L_CLONE));
    if (!pix) throw Unreadable(name);
    pages.push_back(PageFromPix(pix.get()));
  }
  return pages;
}

void WriteTiffG4(const std::string &path, const TBitPage &page, const char *mode) {
  QuietLeptonica();
  TPixPtr pix = PixFromPage(page);
  if (pixWriteTiff(path.c_str(), pix.get(), IFF_TIFF_G4, mode) != 0)
    throw EImageError("Cannot write the image file \"" + path + "\".");
}
} // namespace

std::vector<TBitPage> DecodeImagePages(const std::string &bytes, const std::string &name) {
  QuietLeptonica();
  const auto *data = reinterpret_cast<const l_uint8 *>(bytes.data());
  l_int32 format = IFF_UNKNOWN;
  if (bytes.size() < 12 || findFileFormatBuffer(data, &format) != 0 || format == IFF_UNKNOWN) throw Unreadable(name);
  if (IsTiff(format)) return TiffFrames(data, bytes.size(), name);
  TPixPtr pix(pixReadMem(data, bytes.size()));
  if (!pix) throw Unreadable(name);
  return {PageFromPix(pix.get())};
}

std::vector<TBitPage> LoadImagePages(const std::string &path) { return DecodeImagePages(ReadWholeFile(path), path); }

void SaveTiffG4(const std::string &path, const TBitPage &page) { WriteTiffG4(path, page, "w"); }

void AppendTiffG4(const std::string &path, const TBitPage &page) { WriteTiffG4(path, page, "a"); }

std::string EncodeTiffG4(const TBitPage &page) {
  QuietLeptonica();
  TPixPtr pix = PixFromPage(page);
  l_uint8 *data = nullptr;
  size_t size = 0;
  if (pixWriteMemTiff(&data, &size, pix.get(), IFF_TIFF_G4) != 0 || !data)
    throw EImageError("Cannot encode the page as a Group 4 TIFF image.");
  std::string bytes(reinterpret_cast<const char *>(data), size);
  lept_free(data);
  return bytes;
}
