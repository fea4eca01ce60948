#pragma once
// Test support: a PDF file whose every page is one full-page one-bit image,
// so that rendering at the image's resolution gives back its pixels. Written
// by hand (no compression) to keep tests free of any PDF-writing library.
#include "TBitPage.h"
#include "TextNumbers.h"

#include <cstdio>
#include <string>
#include <vector>

// A PDF of hand-written objects, numbered from 1 in order (1 is the
// catalogue), with its cross-reference table and trailer.
inline std::string PdfOfObjects(const std::vector<std::string> &objects) {
  std::string pdf = "%PDF-1.4\n";
  std::vector<size_t> offsets;
  for (size_t i = 0; i < objects.size(); ++i) {
    offsets.push_back(pdf.size());
    pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const size_t xref = pdf.size();
  pdf += "xref\n0 " + std::to_string(offsets.size() + 1) + "\n0000000000 65535 f \n";
  for (size_t off : offsets) {
    char line[32];
    std::snprintf(line, sizeof line, "%010zu 00000 n \n", off);
    pdf += line;
  }
  return pdf + "trailer\n<< /Size " + std::to_string(offsets.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
         std::to_string(xref) + "\n%%EOF\n";
}

inline std::string MiniPdf(const std::vector<TBitPage> &pages) {
  std::vector<std::string> objects;
  auto object = [&](const std::string &body) { objects.push_back(body); };
  std::string kids;
  for (size_t i = 0; i < pages.size(); ++i) kids += std::to_string(3 + 3 * i) + " 0 R ";
  object("<< /Type /Catalog /Pages 2 0 R >>");
  object("<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages.size()) + " >>");
  for (size_t i = 0; i < pages.size(); ++i) {
    const TBitPage &p = pages[i];
    const double w = p.Width() * 72.0 / p.XResolution(), h = p.Height() * 72.0 / p.YResolution();
    const std::string box = FormatFixed(w, 4) + " 0 0 " + FormatFixed(h, 4) + " 0 0 cm";
    const size_t n = 3 + 3 * i;
    object("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + FormatFixed(w, 4) + " " + FormatFixed(h, 4) +
           "] /Resources << /XObject << /Im0 " + std::to_string(n + 2) + " 0 R >> >> /Contents " +
           std::to_string(n + 1) + " 0 R >>");
    const std::string content = "q " + box + " /Im0 Do Q";
    object("<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream");
    // Rows of whole bytes, a set bit black (the decode array turns 1 to black).
    std::string bits;
    const int rowBytes = (p.Width() + 7) / 8;
    for (int y = 0; y < p.Height(); ++y)
      for (int b = 0; b < rowBytes; ++b) bits += static_cast<char>(p.Line(y)[b / 4] >> (24 - 8 * (b % 4)) & 0xFF);
    object("<< /Type /XObject /Subtype /Image /Width " + std::to_string(p.Width()) + " /Height " +
           std::to_string(p.Height()) + " /ColorSpace /DeviceGray /BitsPerComponent 1 /Decode [1 0] /Length " +
           std::to_string(bits.size()) + " >>\nstream\n" + bits + "\nendstream");
  }
  return PdfOfObjects(objects);
}
