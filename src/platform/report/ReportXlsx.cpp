// The workbook of a report: one worksheet per page, the texts in a grid of
// rows (one per baseline) and columns (one per left edge), as printed.
#include "EUserError.h"
#include "ReportFiles.h"
#include "ReportTextRuns.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <map>
#include <xlsxwriter.h>

namespace {
// Positions closer than this share a row or a column.
constexpr double kRowTolerance = 0.03, kColumnTolerance = 0.04;

// Sorted distinct values, nearby ones merged into the first.
std::vector<double> Bands(std::vector<double> values, double tolerance) {
  std::sort(values.begin(), values.end());
  std::vector<double> bands;
  for (double v : values)
    if (bands.empty() || v - bands.back() > tolerance) bands.push_back(v);
  return bands;
}

int BandOf(const std::vector<double> &bands, double v, double tolerance) {
  auto it = std::upper_bound(bands.begin(), bands.end(), v + tolerance);
  return static_cast<int>(it - bands.begin()) - 1;
}

void WritePage(lxw_workbook *book, lxw_worksheet *sheet, const TReportPage &page, lxw_format *bold) {
  std::vector<TTextRun> runs = PageTextRuns(page);
  runs.erase(std::remove_if(runs.begin(), runs.end(),
                            [](const TTextRun &r) { return r.Text.find_first_not_of(' ') == std::string::npos; }),
             runs.end());
  std::vector<double> baselines, lefts;
  for (const auto &r : runs) baselines.push_back(r.Baseline), lefts.push_back(r.Left);
  std::vector<double> rows = Bands(baselines, kRowTolerance), columns = Bands(lefts, kColumnTolerance);
  std::map<std::pair<int, int>, std::pair<std::string, bool>> cells;
  for (const auto &r : runs) {
    auto &cell = cells[{BandOf(rows, r.Baseline, kRowTolerance), BandOf(columns, r.Left, kColumnTolerance)}];
    cell.first += (cell.first.empty() ? "" : " ") + r.Text;
    cell.second = cell.second || r.Font.Bold;
  }
  for (const auto &[at, cell] : cells)
    worksheet_write_string(sheet, static_cast<lxw_row_t>(at.first), static_cast<lxw_col_t>(at.second),
                           cell.first.c_str(), cell.second ? bold : nullptr);
  // A column is about as wide as the gap to the next one (characters of about 0.08 inch).
  for (size_t c = 0; c < columns.size(); ++c) {
    double gap = c + 1 < columns.size() ? columns[c + 1] - columns[c] : 1.0;
    worksheet_set_column(sheet, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c), std::max(2.0, gap / 0.08),
                         nullptr);
  }
  (void)book;
}

// The library's words, unless the system said the disk is full.
std::string Reason(lxw_error error, int systemError) {
  if (systemError == ENOSPC || systemError == EFBIG) return std::strerror(ENOSPC);
  std::string reason = lxw_strerror(error);
  while (!reason.empty() && reason.back() == '.') reason.pop_back();
  return reason;
}

// The workbook is written by name into the safe file's place when it is
// finished.
class TXlsxWriter : public TReportFileWriter {
public:
  TXlsxWriter(const std::string &path) : FFile(path) {
    FBook = workbook_new(FFile.TemporaryPath().c_str());
    if (!FBook) throw EUserError(CannotWriteFileMessage(path, "the workbook could not be started"));
    FBold = workbook_add_format(FBook);
    format_set_bold(FBold);
  }
  ~TXlsxWriter() override {
    // Unfinished: the library's own files are freed, the safe file drops what it wrote.
    if (FBook) workbook_close(FBook);
  }

  void AddPage(const TReportPage &page) override {
    std::string name = "Page " + std::to_string(++FPages);
    lxw_worksheet *sheet = workbook_add_worksheet(FBook, name.c_str());
    if (!sheet) throw EUserError(CannotWriteFileMessage(FFile.Target(), "the worksheet could not be added"));
    WritePage(FBook, sheet, page, FBold);
  }

  void Finish() override {
    if (FPages == 0) workbook_add_worksheet(FBook, nullptr);
    errno = 0;
    lxw_error error = workbook_close(FBook);
    const int systemError = errno;
    FBook = nullptr;
    if (error != LXW_NO_ERROR) throw EUserError(CannotWriteFileMessage(FFile.Target(), Reason(error, systemError)));
    FFile.Commit();
  }

private:
  TSafeFile FFile;
  lxw_workbook *FBook = nullptr;
  lxw_format *FBold = nullptr;
  int FPages = 0;
};
} // namespace

std::unique_ptr<TReportFileWriter> OpenReportXlsx(const std::string &path, const TReportFileShape &) {
  return std::make_unique<TXlsxWriter>(path);
}
