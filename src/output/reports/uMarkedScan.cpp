#include "uMarkedScan.h"

#include "uImageFile.h"
#include "uImageScore.h"

#include <QBuffer>
#include <QImage>

TMarkedScan ReadMarkedScan(const std::string &path, const TSheetReading &reading) {
  TImagePages pages{TImageFile::Load(path).Page(0)};
  TImageScore recogniser;
  ApplyReading(recogniser, reading);
  recogniser.Recognise(pages);
  return {std::move(pages[0]), recogniser.PageResolution(1), recogniser.PageSamples(1)};
}

std::vector<uint8_t> PagePng(const TBitPage &page) {
  QImage image(page.Width(), page.Height(), QImage::Format_Mono);
  // Index 0 black, 1 white: PDF files then hold the page as a one-bit mask
  // (a few kilobytes) instead of a full colour image.
  image.setColorTable({0xFF000000u, 0xFFFFFFFFu});
  for (int y = 0; y < page.Height(); ++y) {
    const uint32_t *words = page.Line(y);
    uchar *bytes = image.scanLine(y);
    const int count = (page.Width() + 7) / 8;
    for (int i = 0; i < count; ++i) bytes[i] = static_cast<uchar>(~(words[i / 4] >> (24 - 8 * (i % 4))));
  }
  QByteArray data;
  QBuffer buffer(&data);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return {data.begin(), data.end()};
}
