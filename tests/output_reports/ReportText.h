#pragma once
// Test helper: a report written as PDF and read back as text in the order it
// was drawn, one string per page with every run of blanks and line breaks
// made one blank.
#include "PdfTestPages.h"
#include "ReportPrint.h"

#include <QTemporaryDir>
#include <string>
#include <vector>

inline std::string Squeeze(const std::string &text) {
  std::string out;
  for (char c : text) {
    bool blank = c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f';
    if (blank && (out.empty() || out.back() == ' ')) continue;
    out += blank ? ' ' : c;
  }
  return out;
}

inline std::vector<std::string> PdfPagesText(const std::string &path) {
  std::vector<std::string> pages;
  for (int i = 0; i < PdfPageCount(path); ++i) pages.push_back(Squeeze(PdfPageRawText(path, i)));
  return pages;
}

inline std::vector<std::string> ReportPagesText(const TReportDoc &doc) {
  QTemporaryDir dir;
  std::string path = dir.filePath("report.pdf").toStdString();
  WriteReportPdf(doc, path);
  return PdfPagesText(path);
}

// True when the texts occur in this order.
inline bool InOrder(const std::string &text, const std::vector<std::string> &parts) {
  size_t at = 0;
  for (const auto &p : parts) {
    at = text.find(p, at);
    if (at == std::string::npos) return false;
    at += p.size();
  }
  return true;
}
