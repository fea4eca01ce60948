/*
 * Turns one student's sheet image into a ringed picture and lays it on a report page.
 * PrepareMarkedPicture runs on worker threads and catches every std::exception, so a bad scan
 * becomes a problem line instead of ending the run. DrawMarkedPage then scales the picture into
 * the room under the header. Every size is in inches: the picture's size is its pixel count over
 * the scan's resolution, and the ring boxes are scaled by the same factor as the picture.
 */
#include "uMarkedSheetPage.h"

#include "uMarkedScan.h"
#include "uMarkedSheets.h"

#include <algorithm>
#include <exception>
#include <filesystem>

namespace {
constexpr double kMargin = 0.25;
constexpr double kHeaderBaseline = 0.42;
constexpr double kPictureTop = 0.55;
// A point is 1/72 inch.
constexpr double kRingPen = 1.5 / 72; // about 1.5 points
constexpr double kRingReach = 0.015;  // beyond the printed box, within the 0.02 inch rings may reach
const TFont kHeaderFont{"Arial", 10, true};

// The error code makes a missing or unreachable path give false instead of throwing.
bool Exists(const std::string &file) {
  std::error_code ec;
  return !file.empty() && std::filesystem::is_regular_file(file, ec);
}
} // namespace

TMarkedPicture PrepareMarkedPicture(const std::string &file, const TMarkedSheet &sheet, const TSheetReading &reading) {
  TMarkedPicture picture;
  if (!Exists(file)) {
    // With no file name the line reads "Scan not found: (no scan recorded)"; otherwise the path
    // follows the prefix.
    picture.Problem = kScanNotFound + (file.empty() ? kNoScanRecorded : file);
    return picture;
  }
  try {
    TMarkedScan scan = ReadMarkedScan(file, reading);
    picture.Rings = MarkedRings(sheet, scan.Rows, scan.Resolution);
    picture.Width = static_cast<double>(scan.Page.Width()) / scan.Resolution;
    picture.Height = static_cast<double>(scan.Page.Height()) / scan.Resolution;
    picture.Png = PagePng(scan.Page);
  } catch (const std::exception &e) {
    // The reset means a failure partway through, for example in PagePng after the rings were set,
    // leaves no rings or size beside the problem; the empty Png then makes DrawMarkedPage show
    // Problem.
    picture = {};
    picture.Problem = kScanUnreadable + file + " (" + e.what() + ")";
  }
  return picture;
}

void DrawMarkedPage(TReportPage &page, double paperWidth, double paperHeight, const std::string &header,
                    const TMarkedPicture &picture) {
  page.Text(kMargin, kHeaderBaseline, header, kHeaderFont);
  if (picture.Png.empty()) {
    page.Text(kMargin, kPictureTop + 0.5, picture.Problem, TFont{"Arial", 12});
    return;
  }
  // The whole page, as large as the paper allows below the header, centred.
  const double roomW = paperWidth - 2 * kMargin, roomH = paperHeight - kPictureTop - kMargin;
  // For 8.5 by 11 paper and an 8.5 by 11 inch scan: roomW = 8.0, roomH = 10.2, f = min(0.941,
  // 0.927) = 0.927, so the height fills the room and the 7.88 inch width is centred at left ≈
  // 0.31.
  const double f = std::min(roomW / picture.Width, roomH / picture.Height);
  const double left = kMargin + (roomW - f * picture.Width) / 2, top = kPictureTop;
  page.Picture(left, top, left + f * picture.Width, top + f * picture.Height, picture.Png);
  for (const TMarkedRing &ring : picture.Rings) {
    // The ring's outer edge is its area's edge: the pen lies inside it.
    const double x1 = left + f * ring.Box.X1 - kRingReach, x2 = left + f * ring.Box.X2 + kRingReach;
    const double y1 = top + f * ring.Box.Y1 - kRingReach, y2 = top + f * ring.Box.Y2 + kRingReach;
    TRectItem ellipse;
    ellipse.X1 = x1, ellipse.Y1 = y1, ellipse.X2 = x2, ellipse.Y2 = y2;
    ellipse.Outlined = true;
    ellipse.Pen = TPen{TPenStyle::Solid, kRingPen, ring.Color};
    // Corners as wide and as high as the box itself round the whole rectangle into an ellipse.
    ellipse.CornerW = x2 - x1;
    ellipse.CornerH = y2 - y1;
    page.Add(ellipse);
  }
}
