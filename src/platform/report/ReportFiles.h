#pragma once
// Report files other than PDF, made from the same page description: a web
// page, a rich-text document and a spreadsheet workbook, each keeping the
// report's positions; and the list of file formats the output options offer.
#include "TReportDoc.h"

#include <functional>
#include <string>
#include <vector>

// Each throws EUserError when the file cannot be written.
void WriteReportHtml(const TReportDoc &doc, const std::string &path);
void WriteReportRtf(const TReportDoc &doc, const std::string &path);
// One worksheet per page; texts on one baseline share a row, texts starting
// at one left edge share a column. Cells hold the texts as printed.
void WriteReportXlsx(const TReportDoc &doc, const std::string &path);

struct TReportFileFormat {
  std::string DisplayName;
  std::string Patterns; // "*.html;*.htm"
  std::function<void(const TReportDoc &, const std::string &)> Write;
  // The first pattern without its "*": the extension added to a bare name.
  std::string Extension() const;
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
