#pragma once
// TImageScore: the sheet recogniser. One scanned image in (one page per
// frame), per page one text line for every printed row naming its filled
// positions: "A".."O" in order, empty when none, "x" when the row's marks
// are missing.
#include "TBitPage.h"
#include "uImagePages.h"
#include "uPageReader.h"

#include <string>
#include <vector>

class TImageScore {
public:
  int Rows() const { return FSettings.Layout.Rows; }
  void SetRows(int rows) { FSettings.Layout.Rows = rows; }
  int Positions() const { return FSettings.Layout.Positions; }
  void SetPositions(int positions) { FSettings.Layout.Positions = positions; }
  double AMThreshold() const { return FSettings.Thresholds.AMThreshold; }
  void SetAMThreshold(double percent) { FSettings.Thresholds.AMThreshold = percent; }
  double RMThreshold() const { return FSettings.Thresholds.RMThreshold; }
  void SetRMThreshold(double percent) { FSettings.Thresholds.RMThreshold = percent; }
  double PageWidth() const { return FSettings.PageWidth; }
  void SetPageWidth(double inches) { FSettings.PageWidth = inches; }
  // Whether to keep, beside each page's lines, what every row measured.
  // Off by default; the lines read the same either way.
  bool Measuring() const { return FSettings.Measure; }
  void SetMeasuring(bool on) { FSettings.Measure = on; }

  // Reads every page of `image` in order, turning pages upright in place,
  // unless it is the image read last.
  // Raises ERecognitionError (or EUserError for unusable settings) when a
  // page cannot be read; the pages read before it keep their lines.
  void Recognise(TImagePages &image);

  int PageCount() const { return int(FPageLines.size()); }
  int CurrentPage() const { return FCurrentPage; }
  void SelectPage(int page); // clamped to 1..PageCount
  // The current page's lines, each followed by CR LF.
  std::string PageText() const;
  const std::vector<std::string> &PageLines(int page) const { return FPageLines.at(page - 1); }
  // What each row of a page measured (empty unless measuring), and the
  // page's resolution; positions are on the page as turned upright, which
  // Recognise leaves in the image it was given.
  const std::vector<TRowSample> &PageSamples(int page) const { return FPageSamples.at(page - 1); }
  int PageResolution(int page) const { return FPageResolutions.at(page - 1); }

  // What the last page read measured.
  int Resolution() const { return FLast.Resolution; }
  int TopEdge() const { return FLast.Marks.Edges.Top; }
  int LeftEdge() const { return FLast.Marks.Edges.Left; }
  int LeftMarkX() const { return FLast.Marks.LeftMarkX; }
  int LeftMarkBottom() const { return FLast.Marks.LeftMarkBottom; }
  int RightMarkX() const { return FLast.Marks.RightMarkX; }
  int RightMarkBottom() const { return FLast.Marks.RightMarkBottom; }
  int LeftOffsetX() const { return FLast.Marks.LeftOffsetX; }

private:
  void CheckSettings() const;
  void ReadPage(TBitPage &page, size_t index);

  TPageSettings FSettings;
  std::vector<std::vector<std::string>> FPageLines;
  std::vector<std::vector<TRowSample>> FPageSamples;
  std::vector<int> FPageResolutions;
  int FCurrentPage = 1;
  TPageReading FLast;
  const TImagePages *FImage = nullptr; // the image read last, not owned
};
