/*
 * Copies a grey picture into an eight-bit Leptonica pix and has Leptonica write it as JPEG bytes,
 * which are copied into a string before the library's buffer is freed.
 */
#include "uGrayJpeg.h"

#include "EImageError.h"
#include "LeptonicaPix.h"

std::string EncodeGrayJpeg(const TGrayImage &picture, int quality) {
  if (picture.Empty() || picture.Pixels.size() < static_cast<size_t>(picture.Width) * picture.Height)
    throw EImageError("There is no picture to save.");
  QuietLeptonica();
  TPixPtr pix(pixCreate(picture.Width, picture.Height, 8));
  if (!pix) throw EImageError("Not enough memory for the picture.");
  l_uint32 *data = pixGetData(pix.get());
  const int wpl = pixGetWpl(pix.get());
  for (int y = 0; y < picture.Height; ++y) {
    // Pix rows are wpl words long and padded, so each row starts at its own word offset, not at y
    // × Width.
    l_uint32 *line = data + static_cast<size_t>(y) * wpl;
    const uint8_t *row = picture.Row(y);
    for (int x = 0; x < picture.Width; ++x) SET_DATA_BYTE(line, x, row[x]);
  }
  l_uint8 *bytes = nullptr;
  size_t size = 0;
  if (pixWriteMemJpeg(&bytes, &size, pix.get(), quality, 0) != 0 || !bytes)
    throw EImageError("Cannot encode the picture as a JPEG image.");
  std::string encoded(reinterpret_cast<const char *>(bytes), size);
  lept_free(bytes);
  return encoded;
}
