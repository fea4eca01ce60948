#pragma once
// A report run's status window, as logic: the status line of the page in
// hand ("Generating page 3", "Printing page 3") and the user's Cancel, which
// ends the drawing; a file in the making is then dropped and the old one
// stays.
#include "IReportOutput.h"
#include "TReportDoc.h"

#include <stdexcept>
#include <string>

class IReportProgress {
public:
  virtual ~IReportProgress() = default;
  // Shows the status line; false when the user asked to cancel.
  virtual bool Status(const std::string &text) = 0;
};

inline const std::string kReportStatusCaption = "Report Status";
inline const std::string kGeneratingPage = "Generating page %p";
inline const std::string kPrintingPage = "Printing page %p";

// The pattern with %p replaced by the page number.
std::string ReportStatusText(const std::string &pattern, int page);

// Thrown through the drawing when the user cancelled the run.
class EReportCancelled : public std::runtime_error {
public:
  EReportCancelled() : std::runtime_error("The report was cancelled.") {}
};

// Passes pages on, telling the progress of each first; Cancel throws
// EReportCancelled.
class TReportProgressSink : public IReportPageSink {
public:
  TReportProgressSink(IReportPageSink &next, IReportProgress *progress, std::string pattern)
      : FNext(next), FProgress(progress), FPattern(std::move(pattern)) {}
  void AddPage(const TReportPage &page) override;

private:
  IReportPageSink &FNext;
  IReportProgress *FProgress;
  std::string FPattern;
  int FPages = 0;
};

// Draws the report into the sink page by page (only the page in hand is
// kept), with the status of each page; false when the user cancelled.
bool RunReport(const TReportMaker &make, TReportDoc &doc, IReportPageSink &sink, IReportProgress *progress,
               const std::string &pattern);
