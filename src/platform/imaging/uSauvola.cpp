#include "uSauvola.h"

#include "EImageError.h"
#include "LeptonicaPix.h"

TBitPage SauvolaPage(const TGrayImage &picture, int halfWindow, double factor, double dpi) {
  QuietLeptonica();
  TPixPtr grey(pixCreate(picture.Width, picture.Height, 8));
  l_uint32 *data = pixGetData(grey.get());
  const int wpl = pixGetWpl(grey.get());
  for (int y = 0; y < picture.Height; ++y) {
    l_uint32 *line = data + static_cast<size_t>(y) * wpl;
    const uint8_t *row = picture.Row(y);
    for (int x = 0; x < picture.Width; ++x) SET_DATA_BYTE(line, x, row[x]);
  }
  PIX *bits = nullptr;
  if (pixSauvolaBinarizeTiled(grey.get(), halfWindow, static_cast<l_float32>(factor), 1, 1, nullptr, &bits) != 0 ||
      !bits)
    throw EImageError("A photographed page could not be turned into black and white.");
  TPixPtr owned(bits);
  TBitPage page = PageFromPix(owned.get());
  page.SetResolution(dpi, dpi);
  page.SetSourceDepth(8);
  return page;
}
