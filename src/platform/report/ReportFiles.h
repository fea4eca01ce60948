#pragma once
// Report files made from the page description: PDF, a web page, a
// rich-text document and a spreadsheet workbook; and the list of file
// formats the output options offer.
#include "ReportOutFile.h"
#include "TReportDoc.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The paper and the title of a report file about to be written.
struct TReportFileShape {
  double PaperWidth = 8.5, PaperHeight = 11;
  std::string Title;
};

// Each opens the file for writing page by page; EUserError when it cannot
// be written.
std::unique_ptr<TReportFileWriter> OpenReportPdf(const std::string &path, const TReportFileShape &shape);
std::unique_ptr<TReportFileWriter> OpenReportHtml(const std::string &path, const TReportFileShape &shape);
std::unique_ptr<TReportFileWriter> OpenReportRtf(const std::string &path, const TReportFileShape &shape);
// One worksheet per page; texts on one baseline share a row, texts and
// cells starting at one left edge share a column. Cells hold the texts as
// printed; pictures sit where they were printed.
std::unique_ptr<TReportFileWriter> OpenReportXlsx(const std::string &path, const TReportFileShape &shape);

// A whole document at once.
void WriteReportHtml(const TReportDoc &doc, const std::string &path);
void WriteReportRtf(const TReportDoc &doc, const std::string &path);
void WriteReportXlsx(const TReportDoc &doc, const std::string &path);

using TReportFileOpener =
    std::function<std::unique_ptr<TReportFileWriter>(const std::string &path, const TReportFileShape &shape)>;

struct TReportFileFormat {
  std::string DisplayName;
  std::string Patterns; // "*.html;*.htm"
  TReportFileOpener Open;
  // The first pattern without its "*": the extension added to a bare name.
  std::string Extension() const;
  void Write(const TReportDoc &doc, const std::string &path) const;
};

const std::vector<TReportFileFormat> &ReportFileFormats();
// "Name (*.a *.b);;Name2 (*.c)" for a save dialog.
std::string ReportFileFilter();
// The format whose patterns match the file's extension (case-insensitive);
// -1 when none does.
int ReportFormatOfFile(const std::string &path);
// Writes the report in the format of the file's extension; EUserError for an
// unknown extension.
void WriteReportFile(const TReportDoc &doc, const std::string &path);
// Opens the report file in the format of its extension; EUserError for an
// unknown extension or a file that cannot be written.
std::unique_ptr<TReportFileWriter> OpenReportFile(const std::string &path, const TReportFileShape &shape);
