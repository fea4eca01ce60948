#pragma once
// Test support: answer sheets drawn at 200 dpi from their row lines, written
// as TIFF or PDF files into a temporary folder.
#include "MiniPdf.h"
#include "SheetRows.h"
#include "TestSheet.h"
#include "uImageFile.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// The printed sheet, marked so that the recogniser reads `rows`: each letter
// fills that sampling position of its row.
inline TBitPage DrawSheet(const TSheetRows &rows) {
  TTestSheet sheet(200);
  for (int r = 0; r < TTestSheet::kRows; ++r)
    for (char c : rows.Rows[r]) sheet.Fill(r + 1, c - 'A' + 1);
  return sheet.Page();
}

// A sheet with a 4-digit ID and answers 1..6 ("A".."F"; 0 leaves it blank).
inline TBitPage StudentSheet(const std::string &id, const std::vector<int> &answers) {
  TSheetRows rows(4);
  rows.Id(id);
  for (size_t k = 0; k < answers.size(); ++k)
    if (answers[k] > 0) rows.Mark(int(k) + 1, answers[k]);
  return DrawSheet(rows);
}

inline void WriteTiff(const std::string &path, const std::vector<TBitPage> &pages) {
  for (size_t i = 0; i < pages.size(); ++i) {
    if (i == 0)
      SaveTiffG4(path, pages[i]);
    else
      AppendTiffG4(path, pages[i]);
  }
}

inline void WritePdf(const std::string &path, const std::vector<TBitPage> &pages) {
  std::ofstream(path, std::ios::binary) << MiniPdf(pages);
}

inline void WriteText(const std::string &path, const std::string &text) {
  std::ofstream(path, std::ios::binary) << text;
}

// A fresh folder, removed with everything in it at the end of the test.
class TTempFolder {
public:
  TTempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tallymere-acq-XXXXXX").string();
    FPath = mkdtemp(pattern.data());
  }
  ~TTempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(FPath, ec);
  }
  const std::string &Path() const { return FPath; }
  std::string operator/(const std::string &name) const { return FPath + "/" + name; }
  bool Has(const std::string &name) const { return std::filesystem::exists(FPath + "/" + name); }

private:
  std::string FPath;
};
