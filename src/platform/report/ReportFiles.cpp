/*
 * Keeps a fixed table of the report file formats, each with its file patterns and an opener that
 * makes a page-by-page writer. The save-dialog filter and the extension lookup are both built from
 * that table. WritePages writes every page of a document, then finishes the writer.
 */
#include "ReportFiles.h"

#include "EUserError.h"
#include "TextCase.h"

#include <filesystem>

std::string TReportFileFormat::Extension() const {
  // "*.html;*.htm" gives ".html"; a first pattern without a leading "*" is returned as it stands.
  std::string first = Patterns.substr(0, Patterns.find(';'));
  return first.rfind("*", 0) == 0 ? first.substr(1) : first;
}

const std::vector<TReportFileFormat> &ReportFileFormats() {
  static const std::vector<TReportFileFormat> formats = {
      {"Adobe Acrobat (PDF)", "*.pdf", OpenReportPdf},
      {"Web Page (HTML)", "*.html;*.htm", OpenReportHtml},
      {"Excel Workbook (XLSX)", "*.xlsx", OpenReportXlsx},
      {"Rich Text Format (RTF)", "*.rtf", OpenReportRtf},
  };
  return formats;
}

std::string ReportFileFilter() {
  std::string filter;
  for (const auto &f : ReportFileFormats()) {
    std::string patterns = f.Patterns;
    for (char &c : patterns)
      if (c == ';') c = ' ';
    // Web Page gives "Web Page (HTML) (*.html *.htm)"; entries are joined with ";;".
    filter += (filter.empty() ? "" : ";;") + f.DisplayName + " (" + patterns + ")";
  }
  return filter;
}

int ReportFormatOfFile(const std::string &path) {
  std::string ext = UpperCase(std::filesystem::path(path).extension().string());
  if (ext.empty()) return -1;
  const auto &formats = ReportFileFormats();
  for (size_t i = 0; i < formats.size(); ++i) {
    // The added ";" ends each pattern, so ".HTM" matches "*.HTM;" but not the "*.HTML;" before it.
    std::string patterns = UpperCase(formats[i].Patterns) + ";";
    if (patterns.find("*" + ext + ";") != std::string::npos) return static_cast<int>(i);
  }
  return -1;
}

namespace {
void WritePages(TReportFileWriter &writer, const TReportDoc &doc) {
  for (const TReportPage &page : doc.Pages()) writer.AddPage(page);
  writer.Finish();
}
} // namespace

// Uses this format's own opener, whatever extension the path has.
void TReportFileFormat::Write(const TReportDoc &doc, const std::string &path) const {
  WritePages(*Open(path, {doc.PaperWidth(), doc.PaperHeight(), doc.Title}), doc);
}

std::unique_ptr<TReportFileWriter> OpenReportFile(const std::string &path, const TReportFileShape &shape) {
  int index = ReportFormatOfFile(path);
  if (index < 0)
    throw EUserError("The report file \"" + path + "\" needs one of the extensions .pdf, .html, .htm, .xlsx or .rtf.");
  return ReportFileFormats()[index].Open(path, shape);
}

void WriteReportFile(const TReportDoc &doc, const std::string &path) {
  WritePages(*OpenReportFile(path, {doc.PaperWidth(), doc.PaperHeight(), doc.Title}), doc);
}

// These indexes follow the order of the table in ReportFileFormats; reordering it changes which
// format each of these writes.
void WriteReportHtml(const TReportDoc &doc, const std::string &path) { ReportFileFormats()[1].Write(doc, path); }
void WriteReportXlsx(const TReportDoc &doc, const std::string &path) { ReportFileFormats()[2].Write(doc, path); }
void WriteReportRtf(const TReportDoc &doc, const std::string &path) { ReportFileFormats()[3].Write(doc, path); }
