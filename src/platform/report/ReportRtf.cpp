// The rich-text document of a report, laid out by position: every text is a
// frame placed on the page, boxes and shading are drawing shapes behind the
// text, lines and pictures (as JPEG) shapes in front of it (text frames
// would hide them), and each report page is one page of the document.
#include "ReportFiles.h"
#include "ReportTextRuns.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <map>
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

class TRtfWriter : public TReportFileWriter {
public:
  TRtfWriter(const std::string &path, const TReportFileShape &shape) : FFile(path) {
    std::ostringstream out;
    out << "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
    for (int i = 0; i < 3; ++i)
      out << "{\\f" << i << (i == 0 ? "\\fswiss " : i == 1 ? "\\froman " : "\\fmodern ") << kFonts[i] << ";}";
    out << "}\n\\paperw" << Twips(shape.PaperWidth) << "\\paperh" << Twips(shape.PaperHeight)
        << "\\margl0\\margr0\\margt0\\margb0\n";
    FFile.Write(out.str());
  }

  void AddPage(const TReportPage &page) override {
    std::ostringstream out;
    if (FPages++ > 0) out << "\\page\n";
    Page(out, page);
    FFile.Write(out.str());
  }

  void Finish() override {
    FFile.Write("}\n");
    FFile.Commit();
  }

private:
  static int FontIndex(const std::string &family) {
    for (int i = 0; i < 3; ++i)
      if (family == kFonts[i]) return i;
    return 0;
  }

  // The shapes ride on the page's first paragraph; the texts follow as
  // frames positioned on the page.
  // The shapes ride on the page's first paragraph; the texts follow as
  // frames positioned on the page.
  void Page(std::ostream &out, const TReportPage &page) {
    out << "{\\pard\\plain\\fs2 ";
    for (const auto &item : page.Items()) {
      if (const auto *r = std::get_if<TRectItem>(&item))
        Shape(out, 1, r->X1, r->Y1, r->X2, r->Y2, r->Filled, r->Fill, r->Outlined, r->Pen);
      else if (const auto *l = std::get_if<TLineItem>(&item))
        Shape(out, 20, l->X1, l->Y1, l->X2, l->Y2, false, clWhite, true, l->Pen);
      else if (const auto *p = std::get_if<TPictureItem>(&item))
        Picture(out, *p);
    }
    out << "\\par}\n";
    for (const TTextRun &run : PageTextRuns(page)) {
      // Frames a little wider than the text, so no reader wraps it.
      out << "{\\pard\\plain\\pvpg\\phpg\\posx" << Twips(run.Left) << "\\posy" << Twips(run.Top) << "\\absw"
          << Twips(run.Width + 0.2) << "\\nowrap\\f" << FontIndex(run.Font.Family) << "\\fs"
          << std::lround(run.Font.Size * 2) << (run.Font.Bold ? "\\b" : "") << (run.Font.Italic ? "\\i" : "") << " "
          << RtfText(run.Text) << "\\par}\n";
    }
  }

  void Shape(std::ostream &out, int type, double x1, double y1, double x2, double y2, bool filled, TRgb fill,
             bool outlined, const TPen &pen) {
    out << "{\\shp{\\*\\shpinst\\shpleft" << Twips(std::min(x1, x2)) << "\\shptop" << Twips(std::min(y1, y2))
        << "\\shpright" << Twips(std::max(x1, x2)) << "\\shpbottom" << Twips(std::max(y1, y2))
        << "\\shpfhdr0\\shpbxpage\\shpbxignore\\shpbypage\\shpbyignore\\shpwr3\\shpwrk0\\shpfblwtxt"
        << (type == 20 ? 0 : 1) << "\\shpz" << FShapes++;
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

  // A picture frame holding the picture as JPEG on white.
  void Picture(std::ostream &out, const TPictureItem &p) {
    QImage image = QImage::fromData(p.Data.data(), static_cast<int>(p.Data.size()));
    if (image.isNull()) return;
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
