#pragma once
// Sends a report to a printer (through CUPS, or Qt's own PDF output when the
// printer is set to a file) and writes PDF files.
#include "ReportOutFile.h"
#include "TReportDoc.h"
#include "TReportPainter.h"

#include <QPainter>
#include <string>

class QPrinter;

// Prints pages as they come; the printer keeps its page size, the drawing
// starts at the paper's corner. Throws EUserError when the printer cannot be
// opened.
class TPrinterPageSink : public IReportPageSink {
public:
  explicit TPrinterPageSink(QPrinter &printer);
  void AddPage(const TReportPage &page) override;
  // Ends the print job.
  void Finish();

private:
  QPrinter &FPrinter;
  QPainter FPainter;
  TPictureCache FPictures;
  bool FFirst = true;
};

// Prints every page of the document.
void PrintReport(const TReportDoc &doc, QPrinter &printer);

// Writes the pages as a PDF file of the report's paper size. Throws
// EUserError when the file cannot be written.
void WriteReportPdf(const TReportDoc &doc, const std::string &path);

// The printer's paper size in inches (full page, not the printable area).
double PrinterPaperWidth(const QPrinter &printer);
double PrinterPaperHeight(const QPrinter &printer);
