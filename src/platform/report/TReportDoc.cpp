/*
 * Builds page items from drawing calls and keeps the page list of a TReportDoc. Each TReportPage
 * helper fills in a TRectItem, TLineItem, TTextItem or TPictureItem and appends it.
 * TReportDoc::NewPage finishes the page in hand before it starts another, so with a sink FPages
 * holds at most one page.
 */
#include "TReportDoc.h"

namespace {
TRectItem Area(double x1, double y1, double x2, double y2) {
  TRectItem r;
  r.X1 = x1, r.Y1 = y1, r.X2 = x2, r.Y2 = y2;
  return r;
}
} // namespace

void TReportPage::FillRect(double x1, double y1, double x2, double y2, TRgb color) {
  TRectItem r = Area(x1, y1, x2, y2);
  r.Filled = true;
  r.Fill = color;
  Add(r);
}

void TReportPage::Rectangle(double x1, double y1, double x2, double y2, const TPen &pen, TRgb fill) {
  TRectItem r = Area(x1, y1, x2, y2);
  r.Filled = true;
  r.Fill = fill;
  r.Outlined = true;
  r.Pen = pen;
  Add(r);
}

void TReportPage::FrameRect(double x1, double y1, double x2, double y2, const TPen &pen) {
  TRectItem r = Area(x1, y1, x2, y2);
  r.Outlined = true;
  r.Pen = pen;
  Add(r);
}

void TReportPage::RoundRect(double x1, double y1, double x2, double y2, double cornerW, double cornerH, const TPen &pen,
                            TRgb fill) {
  TRectItem r = Area(x1, y1, x2, y2);
  r.Filled = true;
  r.Fill = fill;
  r.Outlined = true;
  r.Pen = pen;
  r.CornerW = cornerW;
  r.CornerH = cornerH;
  Add(r);
}

void TReportPage::Line(double x1, double y1, double x2, double y2, const TPen &pen) {
  Add(TLineItem{x1, y1, x2, y2, pen});
}

void TReportPage::Text(double x, double y, const std::string &text, const TFont &font, TTextAlign align,
                       int quarterTurns) {
  Text(x, y, std::vector<TTextSpan>{{text, font}}, align, quarterTurns);
}

void TReportPage::Text(double x, double y, std::vector<TTextSpan> spans, TTextAlign align, int quarterTurns) {
  TTextItem t;
  t.X = x;
  t.Y = y;
  t.Spans = std::move(spans);
  t.Align = align;
  // Brings any turn count into 0..3, also for negative counts: -1 becomes 3 and 5 becomes 1.
  t.QuarterTurns = ((quarterTurns % 4) + 4) % 4;
  Add(std::move(t));
}

void TReportPage::Picture(double x1, double y1, double x2, double y2, std::vector<uint8_t> data) {
  Add(TPictureItem{x1, y1, x2, y2, std::move(data)});
}

TReportPage &TReportDoc::NewPage() {
  // The page before is handed to the sink first, so the sink receives pages in the order they were
  // begun.
  Finish();
  FPages.emplace_back();
  // FBegun counts every page begun, so PageCount keeps growing after pages have been handed on and
  // dropped.
  ++FBegun;
  return FPages.back();
}

void TReportDoc::Finish() {
  // Without a sink the pages stay in FPages.
  if (!FSink || FPages.empty()) return;
  // Dropped even when the sink fails, so that a second Finish hands on nothing twice.
  TReportPage page = std::move(FPages.back());
  FPages.clear();
  FSink->AddPage(page);
}

void TReportDoc::Append(TReportDoc &&other) {
  for (TReportPage &page : other.FPages) {
    // Each page taken over goes through NewPage, so with a sink the page before it is handed on
    // and FBegun counts it.
    NewPage() = std::move(page);
  }
  other.FPages.clear();
  // The other document is left with no pages and a count of 0.
  other.FBegun = 0;
}
