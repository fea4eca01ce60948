// The rich-text document of a report as a word processor lays out text:
// each page is a column of lines from the top, every line either a
// paragraph whose texts sit at tab stops or a table row of the line's cells
// with their borders and shading, with exact heights so that each line lands
// where the report printed it. Pictures, and the few lines and boxes outside
// cells, are shapes placed on the page, each once.
#include "ReportFiles.h"
#include "ReportFonts.h"
#include "ReportTextRuns.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <sstream>

namespace {
long Twips(double inches) { return std::lround(inches * 1440); }
long Emu(double inches) { return std::lround(inches * 914400); }
long BgrOf(TRgb c) { return static_cast<long>(((c >> 16) & 0xFF) | (c & 0xFF00) | ((c & 0xFF) << 16)); }

// RTF text: ASCII as is with its specials escaped, everything else as
// Unicode characters with "?" for readers that lack them.
std::string RtfText(const std::string &utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    auto c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x80) {
      if (c == '\\' || c == '{' || c == '}') out += '\\';
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    long code = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra && i + k < utf8.size(); ++k) code = code << 6 | (utf8[i + k] & 0x3F);
    i += extra + 1;
    if (code > 0xFFFF) code = '?';
    out += "\\u" + std::to_string(code > 32767 ? code - 65536 : code) + "?";
  }
  return out;
}

// The fonts a document can name; pages are written as they come, so the
// table is fixed before the first one. Other families print in the first.
const char *const kFonts[] = {"Arial", "Times New Roman", "Courier New"};

int FontIndex(const std::string &family) {
  for (int i = 0; i < 3; ++i)
    if (family == kFonts[i]) return i;
  return 0;
}

std::string Span(const TTextSpan &span) {
  std::ostringstream out;
  out << "{\\f" << FontIndex(span.Font.Family) << "\\fs" << std::lround(span.Font.Size * 2)
      << (span.Font.Bold ? "\\b" : "") << (span.Font.Italic ? "\\i" : "") << " " << RtfText(span.Text) << "}";
  return out.str();
}

// One line of a page: the cells and free texts whose tops lie together.
struct TBand {
  double Top = 0, Bottom = 0;
  std::vector<const TCellItem *> Cells;
  std::vector<const TTextItem *> Texts;
};

double TextTop(const TTextItem &t) { return t.Y - ReportAscent(t.Spans.empty() ? TFont{} : t.Spans[0].Font); }

double TextHeight(const TTextItem &t) {
  double h = 0;
  for (const auto &span : t.Spans) h = std::max(h, ReportLineHeight(span.Font));
  return h;
}

// Lines whose tops are closer than this are one line.
constexpr double kBandTolerance = 0.02;

std::vector<TBand> Bands(const TReportPage &page) {
  std::vector<TBand> bands;
  auto bandAt = [&](double top, double height) -> TBand & {
    for (TBand &b : bands)
      if (std::abs(b.Top - top) < kBandTolerance) {
        b.Bottom = std::max(b.Bottom, top + height);
        return b;
      }
    bands.push_back({top, top + height, {}, {}});
    return bands.back();
  };
  for (const auto &item : page.Items()) {
    if (const auto *c = std::get_if<TCellItem>(&item))
      bandAt(c->Y1, c->Y2 - c->Y1).Cells.push_back(c);
    else if (const auto *t = std::get_if<TTextItem>(&item); t && t->QuarterTurns == 0 && !t->Spans.empty())
      bandAt(TextTop(*t), TextHeight(*t)).Texts.push_back(t);
  }
  std::sort(bands.begin(), bands.end(), [](const TBand &a, const TBand &b) { return a.Top < b.Top; });
  return bands;
}

// A cell of a table row as written: the report's cells, free texts given
// borderless cells of their own, and empty cells for the room between them.
struct TRowCell {
  double X1 = 0, X2 = 0;
  const TCellItem *Cell = nullptr;
  const TTextItem *Text = nullptr;
};

std::vector<TRowCell> RowCells(const TBand &band) {
  std::vector<TRowCell> cells;
  for (const TCellItem *c : band.Cells) cells.push_back({c->X1, c->X2, c, nullptr});
  for (const TTextItem *t : band.Texts) {
    double width = 0;
    for (const auto &span : t->Spans) width += ReportTextWidth(span.Font, span.Text);
    double left = t->Align == TTextAlign::Right    ? t->X - width
                  : t->Align == TTextAlign::Center ? t->X - width / 2
                                                   : t->X;
    cells.push_back({left, left + width + 0.05, nullptr, t});
  }
  std::sort(cells.begin(), cells.end(), [](const TRowCell &a, const TRowCell &b) { return a.X1 < b.X1; });
  // Cells never overlap in a table: a later one starts where the one before ends.
  for (size_t i = 1; i < cells.size(); ++i) {
    cells[i].X1 = std::max(cells[i].X1, cells[i - 1].X2);
    cells[i].X2 = std::max(cells[i].X2, cells[i].X1 + 0.02);
  }
  return cells;
}

class TRtfWriter : public TReportFileWriter {
public:
  TRtfWriter(const std::string &path, const TReportFileShape &shape) : FFile(path) {
    std::ostringstream out;
    out << "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
    for (int i = 0; i < 3; ++i)
      out << "{\\f" << i << (i == 0 ? "\\fswiss " : i == 1 ? "\\froman " : "\\fmodern ") << kFonts[i] << ";}";
    out << "}\n{\\colortbl;\\red0\\green0\\blue0;\\red255\\green255\\blue255;}\n\\paperw" << Twips(shape.PaperWidth)
        << "\\paperh" << Twips(shape.PaperHeight) << "\\margl0\\margr0\\margt0\\margb0\n";
    FFile.Write(out.str());
  }

  void AddPage(const TReportPage &page) override {
    std::ostringstream out;
    Page(out, page, FPages++ > 0);
    FFile.Write(out.str());
  }

  void Finish() override {
    FFile.Write("}\n");
    FFile.Commit();
  }

private:
  // The page opens with a paragraph as high as the room above its first
  // line; it carries the page's shapes and, after the first page, the break.
  void Page(std::ostream &out, const TReportPage &page, bool breakBefore) {
    std::vector<TBand> bands = Bands(page);
    const long first = bands.empty() ? 20 : std::max(1L, Twips(bands.front().Top));
    out << "{\\pard\\plain" << (breakBefore ? "\\pagebb" : "") << "\\sl-" << first << "\\slmult0\\fs2 ";
    for (const auto &item : page.Items()) {
      if (const auto *r = std::get_if<TRectItem>(&item))
        Shape(out, 1, r->X1, r->Y1, r->X2, r->Y2, r->Filled, r->Fill, r->Outlined, r->Pen);
      else if (const auto *l = std::get_if<TLineItem>(&item))
        Shape(out, 20, l->X1, l->Y1, l->X2, l->Y2, false, clWhite, true, l->Pen);
      else if (const auto *p = std::get_if<TPictureItem>(&item))
        Picture(out, *p);
    }
    out << "\\par}\n";
    long cursor = first;
    for (const TBand &band : bands) {
      const long top = Twips(band.Top), height = std::max(1L, Twips(band.Bottom) - top);
      if (top > cursor) out << "{\\pard\\plain\\sl-" << top - cursor << "\\slmult0\\fs2\\par}\n";
      cursor = std::max(cursor, top) + height;
      if (band.Cells.empty())
        Paragraph(out, band, height);
      else
        Row(out, band, height);
    }
  }

  // Texts at tab stops: a left text's stop at its left end, a centred one's
  // at its centre, a right-aligned one's at its right end.
  static void Paragraph(std::ostream &out, const TBand &band, long height) {
    std::vector<const TTextItem *> texts = band.Texts;
    std::sort(texts.begin(), texts.end(), [](auto *a, auto *b) { return a->X < b->X; });
    std::ostringstream stops, line;
    long last = -1;
    for (const TTextItem *t : texts) {
      long at = std::max(Twips(t->X), last + 1);
      last = at;
      stops << (t->Align == TTextAlign::Right    ? "\\tqr"
                : t->Align == TTextAlign::Center ? "\\tqc"
                                                 : "")
            << "\\tx" << at;
      line << "\\tab ";
      for (const auto &span : t->Spans) line << Span(span);
    }
    out << "{\\pard\\plain\\sl-" << height << "\\slmult0" << stops.str() << " " << line.str() << "\\par}\n";
  }

  static void Row(std::ostream &out, const TBand &band, long height) {
    const std::vector<TRowCell> cells = RowCells(band);
    std::ostringstream defs, texts;
    double x = cells.front().X1;
    defs << "\\trowd\\trgaph0\\trleft" << Twips(x) << "\\trrh-" << height
         << "\\trpaddl0\\trpaddr0\\trpaddt0\\trpaddb0\\trpaddfl3\\trpaddfr3\\trpaddft3\\trpaddfb3";
    for (const TRowCell &c : cells) {
      if (c.X1 > x + 0.005) {
        defs << "\\cellx" << Twips(c.X1); // the room between cells
        texts << "\\pard\\plain\\intbl\\fs2\\cell\n";
      }
      CellDefinition(defs, c);
      CellText(texts, c, height);
      x = c.X2;
    }
    out << "{" << defs.str() << "\n" << texts.str() << "\\row}\n";
  }

  static void CellDefinition(std::ostream &out, const TRowCell &c) {
    if (const TCellItem *cell = c.Cell) {
      const char *border = "\\brdrs\\brdrw10";
      if (cell->Top) out << "\\clbrdrt" << border;
      if (cell->Left) out << "\\clbrdrl" << border;
      if (cell->Bottom) out << "\\clbrdrb" << border;
      if (cell->Right) out << "\\clbrdrr" << border;
      if (cell->Filled) {
        // Shading as a share of black over white, in hundredths of a percent.
        const TRgb f = cell->Fill;
        const double level = (((f >> 16) & 0xFF) * 0.299 + ((f >> 8) & 0xFF) * 0.587 + (f & 0xFF) * 0.114) / 255;
        out << "\\clcfpat1\\clcbpat2\\clshdng" << std::lround((1 - level) * 10000);
      }
      // Word's readers take \clpadt for the left padding (and \clpadl for the top).
      if (cell->Align == TTextAlign::Left) out << "\\clpadt" << Twips(cell->Margin) << "\\clpadft3";
    }
    out << "\\cellx" << Twips(c.X2);
  }

  static void CellText(std::ostream &out, const TRowCell &c, long height) {
    out << "\\pard\\plain\\intbl\\sl-" << height << "\\slmult0";
    if (c.Cell) {
      out << (c.Cell->Align == TTextAlign::Center ? "\\qc " : "\\ql ") << Span(c.Cell->Text);
    } else {
      out << (c.Text->Align == TTextAlign::Center ? "\\qc " : c.Text->Align == TTextAlign::Right ? "\\qr " : "\\ql ");
      for (const auto &span : c.Text->Spans) out << Span(span);
    }
    out << "\\cell\n";
  }

  void Shape(std::ostream &out, int type, double x1, double y1, double x2, double y2, bool filled, TRgb fill,
             bool outlined, const TPen &pen) {
    out << "{\\shp{\\*\\shpinst\\shpleft" << Twips(std::min(x1, x2)) << "\\shptop" << Twips(std::min(y1, y2))
        << "\\shpright" << Twips(std::max(x1, x2)) << "\\shpbottom" << Twips(std::max(y1, y2))
        << "\\shpfhdr0\\shpbxpage\\shpbxignore\\shpbypage\\shpbyignore\\shpwr3\\shpwrk0\\shpfblwtxt1\\shpz"
        << FShapes++;
    out << "{\\sp{\\sn shapeType}{\\sv " << type << "}}";
    out << "{\\sp{\\sn fFilled}{\\sv " << (filled ? 1 : 0) << "}}";
    if (filled) out << "{\\sp{\\sn fillColor}{\\sv " << BgrOf(fill) << "}}";
    out << "{\\sp{\\sn fLine}{\\sv " << (outlined ? 1 : 0) << "}}";
    if (outlined) {
      out << "{\\sp{\\sn lineColor}{\\sv " << BgrOf(pen.Color) << "}}";
      out << "{\\sp{\\sn lineWidth}{\\sv " << (pen.Width > 0 ? Emu(pen.Width) : 6350) << "}}";
    }
    out << "}}";
  }

  // A picture frame holding the picture as JPEG on white, at no more than
  // 150 dots per inch of its printed size.
  void Picture(std::ostream &out, const TPictureItem &p) {
    QImage image = QImage::fromData(p.Data.data(), static_cast<int>(p.Data.size()));
    if (image.isNull()) return;
    const QSize most(std::max(1, static_cast<int>((p.X2 - p.X1) * 150)),
                     std::max(1, static_cast<int>((p.Y2 - p.Y1) * 150)));
    if (image.width() > most.width() || image.height() > most.height())
      image = image.scaled(most, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter(&flat).drawImage(0, 0, image);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    flat.save(&buffer, "JPEG", 90);
    out << "{\\shp{\\*\\shpinst\\shpleft" << Twips(p.X1) << "\\shptop" << Twips(p.Y1) << "\\shpright" << Twips(p.X2)
        << "\\shpbottom" << Twips(p.Y2)
        << "\\shpfhdr0\\shpbxpage\\shpbxignore\\shpbypage\\shpbyignore\\shpwr3\\shpwrk0\\shpfblwtxt0\\shpz" << FShapes++
        << "{\\sp{\\sn shapeType}{\\sv 75}}{\\sp{\\sn fLine}{\\sv 0}}{\\sp{\\sn pib}{\\sv {\\pict\\jpegblip\\picw"
        << flat.width() << "\\pich" << flat.height() << "\\picwgoal" << Twips(p.X2 - p.X1) << "\\pichgoal"
        << Twips(p.Y2 - p.Y1) << "\n"
        << jpeg.toHex().toStdString() << "}}}}}";
  }

  TReportOutFile FFile;
  int FPages = 0;
  int FShapes = 0;
};
} // namespace

std::unique_ptr<TReportFileWriter> OpenReportRtf(const std::string &path, const TReportFileShape &shape) {
  return std::make_unique<TRtfWriter>(path, shape);
}
