/*
 * Counts pages as the report draws them and shows a status line for each. When the progress asks
 * to stop, EReportCancelled is thrown out of the drawing, and RunReport turns it into false.
 */
#include "ReportProgress.h"

std::string ReportStatusText(const std::string &pattern, int page) {
  std::string text = pattern;
  const size_t at = text.find("%p");
  // Only the first "%p" is replaced, so "Printing page %p" with page 3 becomes "Printing page 3".
  if (at != std::string::npos) text.replace(at, 2, std::to_string(page));
  return text;
}

void TReportProgressSink::AddPage(const TReportPage &page) {
  ++FPages;
  if (FProgress && !FProgress->Status(ReportStatusText(FPattern, FPages))) throw EReportCancelled();
  FNext.AddPage(page);
}

bool RunReport(const TReportMaker &make, TReportDoc &doc, IReportPageSink &sink, IReportProgress *progress,
               const std::string &pattern) {
  TReportProgressSink counted(sink, progress, pattern);
  struct TUnhook {
    TReportDoc &Doc;
    // The destructor unhooks the sink on every exit, including exceptions other than
    // EReportCancelled, which propagate.
    ~TUnhook() { Doc.StreamTo(nullptr); }
  } unhook{doc};
  doc.StreamTo(&counted);
  try {
    make(doc);
  } catch (const EReportCancelled &) {
    return false;
  }
  return true;
}
