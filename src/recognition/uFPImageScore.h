#pragma once
// uFPImageScore::TImageScore: the print-form recogniser, a diagnostic reader
// for sheets printed by our own generator. It knows the printed layout and
// gives per page one line "S", the answer characters from the last row read
// to the first, "E". Pages are read as they are: a page that is not bi-tonal
// is refused, none is converted or turned.
#include "uFPPageReader.h"
#include "uImagePages.h"

#include <string>
#include <vector>

namespace uFPImageScore {

class TImageScore {
public:
  int Digits() const { return FSettings.Layout.Digits; }
  void SetDigits(int digits) { FSettings.Layout.Digits = digits; }
  int Questions() const { return FSettings.Layout.Questions; }
  void SetQuestions(int questions) { FSettings.Layout.Questions = questions; }
  double AMThreshold() const { return FSettings.Thresholds.AMThreshold; }
  void SetAMThreshold(double percent) { FSettings.Thresholds.AMThreshold = percent; }
  double RMThreshold() const { return FSettings.Thresholds.RMThreshold; }
  void SetRMThreshold(double percent) { FSettings.Thresholds.RMThreshold = percent; }
  double PageWidth() const { return FSettings.PageWidth; }
  void SetPageWidth(double inches) { FSettings.PageWidth = inches; }

  // Reads every page of `image` in order, unless it is the image read last.
  // Raises ERecognitionError when the image is not bi-tonal (nothing read)
  // or a page cannot be read (the pages before it keep their characters).
  void Recognise(const TImagePages &image);

  int PageCount() const { return int(FPages.size()); }
  int CurrentPage() const { return FCurrentPage; }
  void SelectPage(int page); // clamped to 1..PageCount
  // "S", the current page's characters last row first, "E", CR LF.
  std::string PageText() const;
  // Every page's text in page order.
  std::string AllPagesText() const;

private:
  static std::string TextOf(const std::string &characters);

  TPrintFormSettings FSettings;
  std::vector<std::string> FPages; // answer characters per page, in reading order
  int FCurrentPage = 1;
  const TImagePages *FImage = nullptr; // the image read last, not owned
};

} // namespace uFPImageScore
