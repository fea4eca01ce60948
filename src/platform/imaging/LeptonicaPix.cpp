/*
 * Converts between Leptonica PIX images and the program's one-bit TBitPage. A one-bit image
 * without a colour map is copied line by line. Any other image is reduced to eight-bit grey and
 * fed row by row to TRowDitherer, keeping the source's resolution and depth. PixFromPage copies a
 * page's words back into a new one-bit pix.
 */
#include "LeptonicaPix.h"

#include "EImageError.h"
#include "uDither.h"

#include <cstring>
#include <vector>

void QuietLeptonica() {
  // Some of its complaints about damaged files bypass the severity switch
  // and go straight to its stderr handler, so that is silenced too.
  static const bool quiet = (setMsgSeverity(L_SEVERITY_NONE), leptSetStderrHandler([](const char *) {}), true);
  (void)quiet;
}

namespace {
TBitPage CopyOneBit(PIX *pix) {
  TBitPage page(pixGetWidth(pix), pixGetHeight(pix), pixGetXRes(pix), pixGetYRes(pix));
  const l_uint32 *data = pixGetData(pix);
  const int wpl = pixGetWpl(pix), words = page.WordsPerLine();
  // For a width of 100, 100 % 32 = 4, so the mask 0xF0000000 keeps the top four bits of the last
  // word. Leptonica packs pixels from the top bit down, so those bits are pixels 96 to 99.
  const int used = page.Width() % 32;
  for (int y = 0; y < page.Height(); ++y) {
    uint32_t *line = page.Line(y);
    std::memcpy(line, data + static_cast<size_t>(y) * wpl, words * sizeof(uint32_t));
    if (used) line[words - 1] &= ~(~0u >> used); // bits past the width stay clear
  }
  return page;
}

// Any pix as eight-bit grey without a colour map, or null.
TPixPtr GreyOf(PIX *pix) {
  if (pixGetColormap(pix)) return TPixPtr(pixRemoveColormap(pix, REMOVE_CMAP_TO_GRAYSCALE));
  if (pixGetDepth(pix) == 32) return TPixPtr(pixConvertRGBToLuminance(pix));
  return TPixPtr(pixConvertTo8(pix, 0));
}

TBitPage DitherPix(PIX *pix) {
  TPixPtr grey = GreyOf(pix);
  // Removing a colour map can leave a depth other than 8, so the result is converted again. A null
  // at any step ends in the error below.
  if (grey && pixGetDepth(grey.get()) != 8) grey = TPixPtr(pixConvertTo8(grey.get(), 0));
  if (!grey) throw EImageError("The image's colour format cannot be converted to black and white.");
  const int w = pixGetWidth(grey.get()), h = pixGetHeight(grey.get());
  TRowDitherer ditherer(w, h);
  std::vector<uint8_t> values(w);
  for (int y = 0; y < h; ++y) {
    const l_uint32 *line = pixGetData(grey.get()) + static_cast<size_t>(y) * pixGetWpl(grey.get());
    // GET_DATA_BYTE follows Leptonica's byte order within each 32-bit word.
    for (int x = 0; x < w; ++x) values[x] = GET_DATA_BYTE(line, x);
    ditherer.AddRow(values.data());
  }
  TBitPage page = ditherer.TakePage();
  page.SetResolution(pixGetXRes(pix), pixGetYRes(pix));
  page.SetSourceDepth(pixGetDepth(pix));
  return page;
}
} // namespace

TBitPage PageFromPix(PIX *pix) {
  if (pixGetDepth(pix) == 1 && !pixGetColormap(pix)) return CopyOneBit(pix);
  return DitherPix(pix);
}

TPixPtr PixFromPage(const TBitPage &page) {
  // A null from pixCreate is taken as a lack of memory.
  TPixPtr pix(pixCreate(page.Width(), page.Height(), 1));
  if (!pix) throw EImageError("Not enough memory for an image of this size.");
  l_uint32 *data = pixGetData(pix.get());
  const int wpl = pixGetWpl(pix.get());
  for (int y = 0; y < page.Height(); ++y)
    std::memcpy(data + static_cast<size_t>(y) * wpl, page.Line(y), page.WordsPerLine() * sizeof(uint32_t));
  pixSetResolution(pix.get(), static_cast<l_int32>(page.XResolution()), static_cast<l_int32>(page.YResolution()));
  return pix;
}
