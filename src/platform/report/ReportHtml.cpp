// The web page of a report: one box per page the size of the paper, texts
// placed at their positions, lines, boxes and shading in an SVG layer under
// them, pictures embedded.
#include "ReportFiles.h"
#include "ReportTextRuns.h"

#include <QByteArray>
#include <cstdio>
#include <sstream>

namespace {
// Replaces the four characters that would end an element or a double-quoted attribute; all other
// bytes, UTF-8 included, are copied as they are.
std::string Escape(const std::string &text) {
  std::string out;
  for (char c : text) {
    switch (c) {
    case '&':
      out += "&amp;";
      break;
    case '<':
      out += "&lt;";
      break;
    case '>':
      out += "&gt;";
      break;
    case '"':
      out += "&quot;";
      break;
    default:
      out += c;
    }
  }
  return out;
}

// Lengths go out in inches with four decimals, so 8.5 becomes "8.5000"; the same string serves CSS
// (with "in") and SVG user units.
std::string In(double inches) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.4f", inches);
  return buf;
}

// Only the low 24 bits are printed, as six hex digits, so 0x12FF8000 gives "#FF8000"; the buffer
// fits "#", six digits and the terminator.
std::string Colour(TRgb c) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%06X", c & 0xFFFFFFu);
  return buf;
}

std::string Stroke(const TPen &pen) {
  // A width of zero or less is drawn as a 0.01 inch hairline; a dotted pen uses dashes and gaps as
  // long as the line is wide.
  double width = pen.Width > 0 ? pen.Width : 0.01;
  std::string s = " stroke=\"" + Colour(pen.Color) + "\" stroke-width=\"" + In(width) + "\"";
  if (pen.Style == TPenStyle::Dotted) s += " stroke-dasharray=\"" + In(width) + "\"";
  return s;
}

void Line(std::ostream &out, const TLineItem &l) {
  out << "<line x1=\"" << In(l.X1) << "\" y1=\"" << In(l.Y1) << "\" x2=\"" << In(l.X2) << "\" y2=\"" << In(l.Y2) << "\""
      << Stroke(l.Pen) << "/>\n";
}

void Shapes(std::ostream &out, const TReportPage &page) {
  for (const auto &item : page.Items()) {
    if (const auto *r = std::get_if<TRectItem>(&item)) {
      // Corners are normalised, so the rectangle has a positive width and height whichever pair of
      // corners it was given in.
      out << "<rect x=\"" << In(std::min(r->X1, r->X2)) << "\" y=\"" << In(std::min(r->Y1, r->Y2)) << "\" width=\""
          << In(std::abs(r->X2 - r->X1)) << "\" height=\"" << In(std::abs(r->Y2 - r->Y1)) << "\"";
      // SVG takes radii, so half the corner sizes are written, and only when CornerW is positive.
      if (r->CornerW > 0) out << " rx=\"" << In(r->CornerW / 2) << "\" ry=\"" << In(r->CornerH / 2) << "\"";
      out << " fill=\"" << (r->Filled ? Colour(r->Fill) : std::string("none")) << "\"";
      out << (r->Outlined ? Stroke(r->Pen) : std::string(" stroke=\"none\"")) << "/>\n";
    } else if (const auto *l = std::get_if<TLineItem>(&item)) {
      Line(out, *l);
    } else if (const auto *c = std::get_if<TCellItem>(&item)) {
      if (c->Filled)
        out << "<rect x=\"" << In(c->X1) << "\" y=\"" << In(c->Y1) << "\" width=\"" << In(c->X2 - c->X1)
            << "\" height=\"" << In(c->Y2 - c->Y1) << "\" fill=\"" << Colour(c->Fill) << "\" stroke=\"none\"/>\n";
      // Cell borders are drawn with a default-built TPen; a default width of zero or less becomes
      // the 0.01 inch hairline.
      if (c->Left) Line(out, {c->X1, c->Y1, c->X1, c->Y2, {}});
      if (c->Right) Line(out, {c->X2, c->Y1, c->X2, c->Y2, {}});
      if (c->Top) Line(out, {c->X1, c->Y1, c->X2, c->Y1, {}});
      if (c->Bottom) Line(out, {c->X1, c->Y2, c->X2, c->Y2, {}});
    }
  }
}

void Pictures(std::ostream &out, const TReportPage &page) {
  for (const auto &item : page.Items()) {
    const auto *p = std::get_if<TPictureItem>(&item);
    // Pictures with no data are skipped. The bytes go into a data URL with the generic image type,
    // so the browser works out the format.
    if (!p || p->Data.empty()) continue;
    QByteArray data(reinterpret_cast<const char *>(p->Data.data()), static_cast<qsizetype>(p->Data.size()));
    out << "<img alt=\"\" style=\"position:absolute;left:" << In(p->X1) << "in;top:" << In(p->Y1)
        << "in;width:" << In(p->X2 - p->X1) << "in;height:" << In(p->Y2 - p->Y1) << "in\" src=\"data:image;base64,"
        << data.toBase64().toStdString() << "\"/>\n";
  }
}

void Texts(std::ostream &out, const TReportPage &page) {
  // Positions are in inches and sizes in points; a colour is written only when it differs from
  // clBlack, so black text takes the page's default.
  for (const TTextRun &run : PageTextRuns(page)) {
    out << "<div class=\"t\" style=\"left:" << In(run.Left) << "in;top:" << In(run.Top) << "in;font-family:'"
        << Escape(run.Font.Family) << "',sans-serif;font-size:" << run.Font.Size << "pt";
    if (run.Font.Bold) out << ";font-weight:bold";
    if (run.Font.Italic) out << ";font-style:italic";
    if (run.Color != clBlack) out << ";color:" << Colour(run.Color);
    out << "\">" << Escape(run.Text) << "</div>\n";
  }
}

// The head is written when the writer is made, each page as it comes, and the closing tags and the
// commit happen in Finish.
class THtmlFileWriter : public TReportFileWriter {
public:
  THtmlFileWriter(const std::string &path, const TReportFileShape &shape)
      : FFile(path), FWidth(In(shape.PaperWidth)), FHeight(In(shape.PaperHeight)) {
    FFile.Write("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\"/>\n<title>" + Escape(shape.Title) +
                "</title>\n<style>\nbody{margin:0;background:#999}\n"
                ".page{position:relative;overflow:hidden;background:#fff;margin:0.2in auto}\n"
                ".t{position:absolute;white-space:pre;line-height:normal}\n"
                ".g{position:absolute;left:0;top:0}\n</style>\n</head>\n<body>\n");
  }

  void AddPage(const TReportPage &page) override {
    std::ostringstream out;
    out << "<div class=\"page\" style=\"width:" << FWidth << "in;height:" << FHeight << "in\">\n";
    // The viewBox uses the same numbers as the size in inches, so one SVG unit is one inch and
    // item coordinates are written unchanged.
    out << "<svg class=\"g\" xmlns=\"http://www.w3.org/2000/svg\" width=\"" << FWidth << "in\" height=\"" << FHeight
        << "in\" viewBox=\"0 0 " << FWidth << " " << FHeight << "\">\n";
    // The SVG comes first so that shapes lie under the pictures and texts, which follow as later
    // absolutely placed siblings.
    Shapes(out, page);
    out << "</svg>\n";
    Pictures(out, page);
    Texts(out, page);
    out << "</div>\n";
    // The whole page is built in memory and handed to the file in a single write.
    FFile.Write(out.str());
  }

  void Finish() override {
    FFile.Write("</body>\n</html>\n");
    FFile.Commit();
  }

private:
  TReportOutFile FFile;
  std::string FWidth, FHeight;
};
} // namespace

std::unique_ptr<TReportFileWriter> OpenReportHtml(const std::string &path, const TReportFileShape &shape) {
  return std::make_unique<THtmlFileWriter>(path, shape);
}
