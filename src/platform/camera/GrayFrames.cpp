/*
 * Turns camera frames and images into 8-bit grey pictures. LumaLayout says where brightness bytes
 * sit in plane 0 of known YUV formats, and those frames are copied straight from the mapped
 * memory. Other formats Qt can view as an image are wrapped and converted. Anything else goes
 * through QVideoFrame::toImage.
 */
#include "GrayFrames.h"

#include <QImage>
#include <QVideoFrame>

#include <cstring>

namespace {
// Where brightness sits in a mapped frame: the step between two samples
// and the first one's offset in plane 0; a step of 0 for other formats.
struct TLumaLayout {
  int Step = 0, Offset = 0;
};

// Planar and semi-planar formats start plane 0 with a full Y plane, so they have step 1. YUYV
// packs Y U Y V, so Y comes every 2 bytes from offset 0. UYVY packs U Y V Y, so Y starts at offset
// 1.
TLumaLayout LumaLayout(QVideoFrameFormat::PixelFormat format) {
  switch (format) {
  case QVideoFrameFormat::Format_Y8:
  case QVideoFrameFormat::Format_NV12:
  case QVideoFrameFormat::Format_NV21:
  case QVideoFrameFormat::Format_YUV420P:
  case QVideoFrameFormat::Format_YUV422P:
  case QVideoFrameFormat::Format_YV12:
  case QVideoFrameFormat::Format_IMC1:
  case QVideoFrameFormat::Format_IMC2:
  case QVideoFrameFormat::Format_IMC3:
  case QVideoFrameFormat::Format_IMC4:
    return {1, 0};
  case QVideoFrameFormat::Format_YUYV:
    return {2, 0};
  case QVideoFrameFormat::Format_UYVY:
    return {2, 1};
  default:
    // Step 0 means "no brightness layout known".
    return {};
  }
}

TGrayImage LumaPlane(const QVideoFrame &frame, TLumaLayout layout) {
  TGrayImage gray;
  gray.Width = frame.width(), gray.Height = frame.height();
  gray.Pixels.resize(static_cast<size_t>(gray.Width) * gray.Height);
  const uchar *bits = frame.bits(0);
  // A row may hold more bytes than its width, so each row starts at y*stride.
  const int stride = frame.bytesPerLine(0);
  for (int y = 0; y < gray.Height; ++y) {
    const uchar *in = bits + static_cast<size_t>(y) * stride + layout.Offset;
    uint8_t *out = gray.Row(y);
    if (layout.Step == 1) {
      // With step 1, each row is one contiguous run of Y bytes.
      std::memcpy(out, in, gray.Width);
      continue;
    }
    for (int x = 0; x < gray.Width; ++x) out[x] = in[x * layout.Step];
  }
  return gray;
}
} // namespace

TGrayImage GrayFromImage(const QImage &image) {
  if (image.isNull()) return {};
  // Grayscale8 gives one byte per pixel. Rows are copied one scan line at a time because QImage
  // pads each line to a 4-byte boundary.
  const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
  TGrayImage gray;
  gray.Width = grey.width(), gray.Height = grey.height();
  gray.Pixels.resize(static_cast<size_t>(gray.Width) * gray.Height);
  for (int y = 0; y < gray.Height; ++y) std::memcpy(gray.Row(y), grey.constScanLine(y), gray.Width);
  return gray;
}

// Frames in a picture format are read in place; only the rest go through
// the library's own conversion (which needs the running program's graphics).
TGrayImage GrayFromFrame(const QVideoFrame &source) {
  // A local copy is needed because map and unmap change the frame, and the source is const.
  QVideoFrame frame(source);
  if (!frame.isValid() || frame.width() <= 0 || frame.height() <= 0) return {};
  const TLumaLayout layout = LumaLayout(frame.pixelFormat());
  const QImage::Format imageFormat = QVideoFrameFormat::imageFormatFromPixelFormat(frame.pixelFormat());
  // The frame falls back to toImage when there is neither a brightness layout nor an image format,
  // or when mapping fails.
  if ((layout.Step == 0 && imageFormat == QImage::Format_Invalid) || !frame.map(QVideoFrame::ReadOnly))
    return GrayFromImage(frame.toImage());
  TGrayImage gray;
  // If plane 0 has no bytes, gray stays empty.
  if (frame.bits(0) && layout.Step != 0)
    gray = LumaPlane(frame, layout);
  else if (frame.bits(0))
    gray = GrayFromImage(QImage(frame.bits(0), frame.width(), frame.height(), frame.bytesPerLine(0), imageFormat));
  frame.unmap();
  return gray;
}
