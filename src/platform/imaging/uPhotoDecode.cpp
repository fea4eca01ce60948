/*
 * Decodes a photo into a grey picture. JPEG goes through libjpeg for its brightness plane alone
 * and is then turned by its EXIF orientation, which ExifOrientation finds by walking the JPEG
 * markers to the APP1 block and reading the TIFF directory inside it; any other format goes
 * through Leptonica and is brought to eight bits. Both paths check the header's size first.
 * EncodeGrayJpeg goes the other way, copying a grey picture into a Leptonica pix, in colour when
 * asked.
 */
#include "uPhotoDecode.h"

#include "EImageError.h"
#include "LeptonicaPix.h"
#include "uImageHeader.h"

#include <optional>
#include <utility>

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>

namespace {
// Manager comes first, so the err pointer libjpeg hands back, which points at Manager, can be cast
// to the whole struct to reach Back.
struct TJpegErrors {
  jpeg_error_mgr Manager;
  std::jmp_buf Back;
};

// libjpeg's brightness plane straight into the picture: no colour is
// converted and no chroma is upsampled, which halves the decoding time.
std::optional<TGrayImage> JpegBrightness(const std::string &bytes) {
  jpeg_decompress_struct info;
  TJpegErrors errors;
  info.err = jpeg_std_error(&errors.Manager);
  // libjpeg's default error exit ends the process; this one jumps back to the setjmp below
  // instead.
  errors.Manager.error_exit = [](j_common_ptr c) { std::longjmp(reinterpret_cast<TJpegErrors *>(c->err)->Back, 1); };
  // Warnings and messages are dropped; a failure shows only as nullopt.
  errors.Manager.output_message = [](j_common_ptr) {};
  TGrayImage g;
  // Any libjpeg error in the calls below lands here, where the decompressor is destroyed and no
  // picture is returned.
  if (setjmp(errors.Back)) {
    jpeg_destroy_decompress(&info);
    return std::nullopt;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(bytes.data()), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  // Set after reading the header and before starting, as libjpeg takes these settings when
  // decompression starts.
  info.out_color_space = JCS_GRAYSCALE;
  info.dct_method = JDCT_IFAST; // the finder and the threshold need no more
  jpeg_start_decompress(&info);
  // The output size is known only after jpeg_start_decompress.
  g.Width = static_cast<int>(info.output_width), g.Height = static_cast<int>(info.output_height);
  g.Pixels.resize(static_cast<size_t>(g.Width) * g.Height);
  while (info.output_scanline < info.output_height) {
    // Each scanline is decoded straight into its row of the picture; output_scanline advances by
    // one per call.
    JSAMPROW line = g.Row(static_cast<int>(info.output_scanline));
    jpeg_read_scanlines(&info, &line, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return g;
}

TGrayImage GrayFromPix(PIX *pix8) {
  TGrayImage g;
  g.Width = static_cast<int>(pixGetWidth(pix8));
  g.Height = static_cast<int>(pixGetHeight(pix8));
  // Called only after DecodePhoto has brought the pix to eight bits; GET_DATA_BYTE reads bytes in
  // pixel order whatever the host's byte order.
  g.Pixels.resize(static_cast<size_t>(g.Width) * g.Height);
  const l_uint32 *data = pixGetData(pix8);
  const int wpl = pixGetWpl(pix8);
  for (int y = 0; y < g.Height; ++y) {
    const l_uint32 *line = data + static_cast<size_t>(y) * wpl;
    uint8_t *row = g.Row(y);
    for (int x = 0; x < g.Width; ++x) row[x] = static_cast<uint8_t>(GET_DATA_BYTE(line, x));
  }
  return g;
}

TPixPtr PixFromGray(const TGrayImage &g) {
  TPixPtr pix(pixCreate(g.Width, g.Height, 8));
  // A failed allocation hands the null pointer back for the caller to report.
  if (!pix) return pix;
  l_uint32 *data = pixGetData(pix.get());
  const int wpl = pixGetWpl(pix.get());
  for (int y = 0; y < g.Height; ++y) {
    l_uint32 *line = data + static_cast<size_t>(y) * wpl;
    const uint8_t *row = g.Row(y);
    for (int x = 0; x < g.Width; ++x) SET_DATA_BYTE(line, x, row[x]);
  }
  return pix;
}

// `big` is the "MM" byte order, most significant byte first; otherwise "II", least significant
// first.
unsigned Read16(const uint8_t *p, bool big) { return big ? (p[0] << 8 | p[1]) : (p[1] << 8 | p[0]); }
unsigned long Read32(const uint8_t *p, bool big) {
  return big ? (unsigned long)Read16(p, true) << 16 | Read16(p + 2, true)
             : (unsigned long)Read16(p + 2, false) << 16 | Read16(p, false);
}

// The orientation tag in an EXIF block (after "Exif\0\0"): a TIFF header and
// its first directory.
int OrientationInTiff(const uint8_t *t, size_t size) {
  // Offsets in the block count from the start of its TIFF header; every read is checked against
  // `size`, and any problem gives 1, which Oriented leaves unchanged.
  if (size < 8) return 1;
  const bool big = t[0] == 'M' && t[1] == 'M';
  if (!big && !(t[0] == 'I' && t[1] == 'I')) return 1;
  const unsigned long ifd = Read32(t + 4, big);
  if (ifd + 2 > size) return 1;
  // The directory starts with a two-byte entry count, followed by 12-byte entries.
  const unsigned entries = Read16(t + ifd, big);
  for (unsigned i = 0; i < entries; ++i) {
    const size_t at = ifd + 2 + 12 * static_cast<size_t>(i);
    if (at + 12 > size) return 1;
    // Tag 0x0112 is the orientation; its short value sits at byte 8 of the entry.
    if (Read16(t + at, big) != 0x0112) continue;
    const unsigned value = Read16(t + at + 8, big);
    // Values outside 1..8 count as 1.
    return value >= 1 && value <= 8 ? static_cast<int>(value) : 1;
  }
  return 1;
}
} // namespace

int ExifOrientation(const std::string &bytes) {
  const auto *b = reinterpret_cast<const uint8_t *>(bytes.data());
  const size_t n = bytes.size();
  // Bytes that do not start with the JPEG start-of-image marker FF D8 give 1.
  if (n < 4 || b[0] != 0xFF || b[1] != 0xD8) return 1;
  // Markers up to the first image data; APP1 "Exif" holds the tag.
  for (size_t at = 2; at + 4 <= n && b[at] == 0xFF;) {
    // Start of scan (DA) or end of image (D9) ends the search, as the EXIF block comes before
    // them.
    const unsigned marker = b[at + 1];
    if (marker == 0xDA || marker == 0xD9) return 1;
    // The length counts its own two bytes but not the marker's, so the next marker is at at + 2 +
    // length.
    const size_t length = Read16(b + at + 2, true);
    if (length < 2 || at + 2 + length > n) return 1;
    if (marker == 0xE1 && length >= 8 && std::memcmp(b + at + 4, "Exif\0\0", 6) == 0)
      return OrientationInTiff(b + at + 10, length - 8);
    at += 2 + length;
  }
  return 1;
}

TGrayImage Oriented(const TGrayImage &p, int orientation) {
  // 1, and any value outside 2..8, returns the picture as it is.
  if (orientation <= 1 || orientation > 8) return p;
  // Orientations 5..8 are stored on their side.
  const bool swap = orientation >= 5;
  TGrayImage out;
  // Width and height swap for 5..8: a picture 4 wide and 3 high comes out 3 wide and 4 high.
  out.Width = swap ? p.Height : p.Width, out.Height = swap ? p.Width : p.Height;
  out.Pixels.resize(p.Pixels.size());
  const int w = p.Width, h = p.Height;
  for (int y = 0; y < out.Height; ++y) {
    uint8_t *row = out.Row(y);
    for (int x = 0; x < out.Width; ++x) {
      // For each output pixel, (sx, sy) is the stored pixel it comes from.
      int sx = x, sy = y;
      switch (orientation) {
      case 2:
        sx = w - 1 - x;
        break;
      case 3:
        sx = w - 1 - x, sy = h - 1 - y;
        break;
      case 4:
        sy = h - 1 - y;
        break;
      case 5:
        sx = y, sy = x;
        break;
      case 6:
        // For a 4 × 3 stored picture, output (0, 0) takes stored (0, 2), the bottom-left, so the
        // result is the stored picture turned a quarter clockwise.
        sx = y, sy = h - 1 - x;
        break;
      case 7:
        sx = w - 1 - y, sy = h - 1 - x;
        break;
      case 8:
        // Output (0, 0) takes stored (w - 1, 0), the top-right, so the picture turns a quarter
        // anticlockwise.
        sx = w - 1 - y, sy = x;
        break;
      }
      row[x] = p.At(sx, sy);
    }
  }
  return out;
}

TGrayImage DecodePhoto(const std::string &bytes, const std::string &name) {
  QuietLeptonica();
  const auto *data = reinterpret_cast<const l_uint8 *>(bytes.data());
  // The header is checked before decoding, so an oversize photo is refused without being decoded.
  const int format = CheckedImageFormat(bytes, name, "photo of a sheet");
  if (format == IFF_JFIF_JPEG) {
    std::optional<TGrayImage> grey = JpegBrightness(bytes);
    if (!grey) throw UnreadableImage(name);
    // Orientation is read only for JPEG; other formats are returned as stored.
    const int orientation = ExifOrientation(bytes);
    return orientation <= 1 ? std::move(*grey) : Oriented(*grey, orientation);
  }
  TPixPtr pix(pixReadMem(data, bytes.size()));
  if (!pix) throw UnreadableImage(name);
  // Any depth other than eight, or a colour map, is converted to plain eight-bit grey first.
  if (pixGetDepth(pix.get()) != 8 || pixGetColormap(pix.get())) pix.reset(pixConvertTo8(pix.get(), 0));
  if (!pix) throw UnreadableImage(name);
  return GrayFromPix(pix.get());
}

std::string EncodeGrayJpeg(const TGrayImage &picture, int quality, bool colour) {
  if (picture.Empty() || picture.Pixels.size() < static_cast<size_t>(picture.Width) * picture.Height)
    throw EImageError("There is no picture to save.");
  QuietLeptonica();
  TPixPtr pix = PixFromGray(picture);
  // In colour each grey value is copied into all three channels, so the JPEG is stored in colour
  // with every pixel grey.
  if (pix && colour) pix.reset(pixConvert8To32(pix.get()));
  // A null pix from either step is reported as a lack of memory.
  if (!pix) throw EImageError("Not enough memory for the picture.");
  l_uint8 *data = nullptr;
  size_t size = 0;
  if (pixWriteMemJpeg(&data, &size, pix.get(), quality, 0) != 0 || !data)
    throw EImageError("Cannot encode the picture as a JPEG image.");
  std::string bytes(reinterpret_cast<const char *>(data), size);
  // Leptonica allocated the encoded buffer; it is freed once copied into the string.
  lept_free(data);
  return bytes;
}
