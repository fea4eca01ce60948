// The workbook of a report: one worksheet per page, the texts in a grid of
// rows (one per baseline) and columns (one per left edge), as printed, and
// the page's pictures over them.
#include "EUserError.h"
#include "ReportFiles.h"
#include "ReportTextRuns.h"

#include <QBuffer>
#include <QImage>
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

// A text as the workbook places it: its line's baseline, its left edge (a
// cell's own left edge, so that a centred heading stands over its data).
struct TPlaced {
  double Baseline = 0, Left = 0;
  std::string Text;
  bool Bold = false;
};

std::vector<TPlaced> PlacedTexts(const TReportPage &page) {
  std::vector<TPlaced> placed;
  for (const auto &item : page.Items()) {
    if (const auto *c = std::get_if<TCellItem>(&item)) {
      placed.push_back({c->Baseline, c->X1, c->Text.Text, c->Text.Font.Bold});
    } else if (std::holds_alternative<TTextItem>(item)) {
      TReportPage one;
      one.Add(item);
      for (const TTextRun &r : PageTextRuns(one)) placed.push_back({r.Baseline, r.Left, r.Text, r.Font.Bold});
    }
  }
  placed.erase(std::remove_if(placed.begin(), placed.end(),
                              [](const TPlaced &p) { return p.Text.find_first_not_of(' ') == std::string::npos; }),
               placed.end());
  return placed;
}

// Pictures as PNG at 96 dots per inch, the size the workbook measures them by.
QByteArray PngOf(const TPictureItem &p) {
  QImage image = QImage::fromData(p.Data.data(), static_cast<int>(p.Data.size()));
  if (image.isNull()) return {};
  const int dotsPerMeter = static_cast<int>(96 / 0.0254 + 0.5);
  image.setDotsPerMeterX(dotsPerMeter);
  image.setDotsPerMeterY(dotsPerMeter);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return png;
}

// Each picture at the row of the first line at or below its top and the
// column of its left edge, as large as it was printed.
void InsertPictures(lxw_worksheet *sheet, const TReportPage &page, const std::vector<double> &rows,
                    const std::vector<double> &columns) {
  for (const auto &item : page.Items()) {
    const auto *p = std::get_if<TPictureItem>(&item);
    if (!p) continue;
    const QByteArray png = PngOf(*p);
    const QImage image = QImage::fromData(png);
    if (png.isEmpty() || image.isNull()) continue;
    const auto row = std::lower_bound(rows.begin(), rows.end(), p->Y1) - rows.begin();
    const int column = std::max(0, BandOf(columns, p->X1, kColumnTolerance));
    lxw_image_options options{};
    options.x_scale = (p->X2 - p->X1) * 96 / image.width();
    options.y_scale = (p->Y2 - p->Y1) * 96 / image.height();
    options.object_position = LXW_OBJECT_MOVE_DONT_SIZE;
    worksheet_insert_image_buffer_opt(sheet, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(column),
                                      reinterpret_cast<const unsigned char *>(png.constData()),
                                      static_cast<size_t>(png.size()), &options);
  }
}

void WritePage(lxw_worksheet *sheet, const TReportPage &page, lxw_format *bold) {
  const std::vector<TPlaced> placed = PlacedTexts(page);
  std::vector<double> baselines, lefts;
  for (const auto &p : placed) baselines.push_back(p.Baseline), lefts.push_back(p.Left);
  std::vector<double> rows = Bands(baselines, kRowTolerance), columns = Bands(lefts, kColumnTolerance);
  std::map<std::pair<int, int>, std::pair<std::string, bool>> cells;
  for (const auto &p : placed) {
    auto &cell = cells[{BandOf(rows, p.Baseline, kRowTolerance), BandOf(columns, p.Left, kColumnTolerance)}];
    cell.first += (cell.first.empty() ? "" : " ") + p.Text;
    cell.second = cell.second || p.Bold;
  }
  // A column is about as wide as the gap to the next one (characters of about 0.08 inch).
  for (size_t c = 0; c < columns.size(); ++c) {
    double gap = c + 1 < columns.size() ? columns[c + 1] - columns[c] : 1.0;
    worksheet_set_column(sheet, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c), std::max(2.0, gap / 0.08),
                         nullptr);
  }
  for (const auto &[at, cell] : cells)
    worksheet_write_string(sheet, static_cast<lxw_row_t>(at.first), static_cast<lxw_col_t>(at.second),
                           cell.first.c_str(), cell.second ? bold : nullptr);
  InsertPictures(sheet, page, rows, columns);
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
    WritePage(sheet, page, FBold);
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
