#include "ReportFiles.h"

#include "EUserError.h"
#include "ReportPrint.h"
#include "TextCase.h"

#include <filesystem>

std::string TReportFileFormat::Extension() const {
  std::string first = Patterns.substr(0, Patterns.find(';'));
  return first.rfind("*", 0) == 0 ? first.substr(1) : first;
}

const std::vector<TReportFileFormat> &ReportFileFormats() {
  static const std::vector<TReportFileFormat> formats = {
      {"Adobe Acrobat (PDF)", "*.pdf", WriteReportPdf},
      {"Web Page (HTML)", "*.html;*.htm", WriteReportHtml},
      {"Excel Workbook (XLSX)", "*.xlsx", WriteReportXlsx},
      {"Rich Text Format (RTF)", "*.rtf", WriteReportRtf},
  };
  return formats;
}

std::string ReportFileFilter() {
  std::string filter;
  for (const auto &f : ReportFileFormats()) {
    std::string patterns = f.Patterns;
    for (char &c : patterns)
      if (c == ';') c = ' ';
    filter += (filter.empty() ? "" : ";;") + f.DisplayName + " (" + patterns + ")";
  }
  return filter;
}

int ReportFormatOfFile(const std::string &path) {
  std::string ext = UpperCase(std::filesystem::path(path).extension().string());
  if (ext.empty()) return -1;
  const auto &formats = ReportFileFormats();
  for (size_t i = 0; i < formats.size(); ++i) {
    std::string patterns = UpperCase(formats[i].Patterns) + ";";
    if (patterns.find("*" + ext + ";") != std::string::npos) return static_cast<int>(i);
  }
  return -1;
}

void WriteReportFile(const TReportDoc &doc, const std::string &path) {
  int index = ReportFormatOfFile(path);
  if (index < 0)
    throw EUserError("The report file \"" + path + "\" needs one of the extensions .pdf, .html, .htm, .xlsx or .rtf.");
  ReportFileFormats()[index].Write(doc, path);
}
