// The workbook of a report: one worksheet per page, the texts in a grid of
// rows (one per baseline) and columns (one per left edge), as printed.
#include "EUserError.h"
#include "ReportFiles.h"
#include "ReportOutFile.h"
#include "ReportTextRuns.h"

#include <algorithm>
#include <cmath>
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
} // namespace

void WriteReportXlsx(const TReportDoc &doc, const std::string &path) {
  lxw_workbook *book = workbook_new(path.c_str());
  if (!book) throw EUserError(CannotWriteMessage(path));
  lxw_format *bold = workbook_add_format(book);
  format_set_bold(bold);
  for (int i = 0; i < doc.PageCount(); ++i) {
    std::string name = "Page " + std::to_string(i + 1);
    lxw_worksheet *sheet = workbook_add_worksheet(book, name.c_str());
    WritePage(book, sheet, doc.Pages()[i], bold);
  }
  if (doc.PageCount() == 0) workbook_add_worksheet(book, nullptr);
  if (workbook_close(book) != LXW_NO_ERROR) throw EUserError(CannotWriteMessage(path));
}
