// Camera frames as grey pictures: brightness taken straight from the
// formats cameras give, and any other picture through its colours.
#include "GrayFrames.h"

#include <QImage>
#include <QVideoFrame>
#include <QVideoFrameFormat>
#include <cstring>
#include <gtest/gtest.h>

namespace {
// The brightness the frames below carry at (x, y).
uint8_t Luma(int x, int y) { return uint8_t(10 + 20 * y + 3 * x); }
} // namespace

// Each case writes a known brightness into plane 0 at byte x * Step + Offset and sets every other
// byte of that plane to 128. GrayFromFrame must return exactly Luma(x, y), so the grey has to come
// from those bytes and no others. In YUYV the brightness sits on even bytes; in UYVY it sits on
// odd bytes. For example, pixel (2, 1) of a UYVY frame is byte 5 of row 1 and holds 10 + 20 + 6 =
// 36.
TEST(GrayFrames, BrightnessComesStraightFromTheFirstPlane) {
  struct {
    QVideoFrameFormat::PixelFormat Format;
    int Step, Offset;
  } cases[] = {{QVideoFrameFormat::Format_NV12, 1, 0},
               {QVideoFrameFormat::Format_YUV420P, 1, 0},
               {QVideoFrameFormat::Format_Y8, 1, 0},
               {QVideoFrameFormat::Format_YUYV, 2, 0},
               {QVideoFrameFormat::Format_UYVY, 2, 1}};
  // At this size the largest brightness is 10 + 60 + 15 = 85, so no value wraps past 255.
  const int width = 6, height = 4;
  for (const auto &c : cases) {
    QVideoFrame frame(QVideoFrameFormat(QSize(width, height), c.Format));
    // The frame has to be mapped before bits() gives memory to write into. If mapping fails, the
    // rest of the case is skipped.
    ASSERT_TRUE(frame.map(QVideoFrame::WriteOnly)) << c.Format;
    for (int y = 0; y < height; ++y) {
      // Rows are addressed through bytesPerLine, which can be larger than the pixels need. The
      // fill covers any such padding too.
      uchar *row = frame.bits(0) + y * frame.bytesPerLine(0);
      std::fill(row, row + frame.bytesPerLine(0), uchar(128)); // colour: none
      for (int x = 0; x < width; ++x) row[x * c.Step + c.Offset] = Luma(x, y);
    }
    // Unmapping ends the write, so GrayFromFrame reads a frame holding the bytes set above.
    frame.unmap();
    const TGrayImage gray = GrayFromFrame(frame);
    ASSERT_EQ(gray.Width, width) << c.Format;
    ASSERT_EQ(gray.Height, height) << c.Format;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) EXPECT_EQ(gray.At(x, y), Luma(x, y)) << c.Format << " " << x << "," << y;
  }
}

// Row 0 holds white, black and red; row 1 holds the greys 0, 40 and 80. Greys must come through
// unchanged and red must land strictly between black and white. The same pixels then go through a
// BGRX frame, which must give the identical grey picture, so the frame path and the image path
// agree.
TEST(GrayFrames, ColourPicturesAndFramesGoThroughTheirGreys) {
  QImage image(3, 2, QImage::Format_RGB32);
  image.setPixel(0, 0, qRgb(255, 255, 255));
  image.setPixel(1, 0, qRgb(0, 0, 0));
  image.setPixel(2, 0, qRgb(255, 0, 0));
  for (int x = 0; x < 3; ++x) image.setPixel(x, 1, qRgb(40 * x, 40 * x, 40 * x));
  const TGrayImage gray = GrayFromImage(image);
  ASSERT_EQ(gray.Width, 3);
  ASSERT_EQ(gray.Height, 2);
  EXPECT_EQ(gray.At(0, 0), 255);
  EXPECT_EQ(gray.At(1, 0), 0);
  EXPECT_NE(gray.At(2, 0), 0); // red is neither black nor white
  EXPECT_NE(gray.At(2, 0), 255);
  for (int x = 0; x < 3; ++x) EXPECT_EQ(gray.At(x, 1), 40 * x);
  // RGB32 pixels are B, G, R, 255 bytes in memory.
  QVideoFrame frame(QVideoFrameFormat(image.size(), QVideoFrameFormat::Format_BGRX8888));
  ASSERT_TRUE(frame.map(QVideoFrame::WriteOnly));
  for (int y = 0; y < image.height(); ++y)
    std::memcpy(frame.bits(0) + y * frame.bytesPerLine(0), image.constScanLine(y), 4 * image.width());
  frame.unmap();
  const TGrayImage viaFrame = GrayFromFrame(frame);
  EXPECT_EQ(viaFrame.Pixels, gray.Pixels);
  // A default frame and a null image give an empty picture; neither throws.
  EXPECT_TRUE(GrayFromFrame(QVideoFrame()).Empty());
  EXPECT_TRUE(GrayFromImage(QImage()).Empty());
}
