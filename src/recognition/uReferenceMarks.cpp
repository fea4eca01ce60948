/*
 * Locates the left reference mark and then the right one. Each side runs the probe search from the
 * paper's top edge between its column bounds. A hit is then refined by ReferenceClimb into the
 * stored X and bottom values. FindReferenceMarks sets Edges first because both searches and the
 * left offset read it. LeftMarkVisible repeats only the left search, as an orientation check.
 */
#include "uReferenceMarks.h"

#include "TraceLog.h"
#include "uClimb.h"
#include "uInches.h"
#include "uMarkSearch.h"
#include "uRecogErrors.h"

namespace {
std::optional<TPixelPoint> SearchLeft(const TBitPage &page, int r, const TPaperEdges &e, const TRecogThresholds &t) {
  return SearchReferenceMark(page, r, e.Left, e.Top, LeftColumnLimit(page.Width(), r), t.MarkThreshold());
}

std::optional<TPixelPoint> SearchRight(const TBitPage &page, int r, const TPaperEdges &e, const TRecogThresholds &t) {
  // The right search starts three quarters across the page rather than at the paper's edge. For
  // example, a page 2550 pixels wide starts at column 1912.
  const int x0 = static_cast<int>(0.75 * page.Width());
  return SearchReferenceMark(page, r, x0, e.Top, RightColumnLimit(page.Width(), r), t.MarkThreshold());
}

void FindLeftMark(const TBitPage &page, int r, const TRecogThresholds &t, TReferenceMarks &m) {
  auto hit = SearchLeft(page, r, m.Edges, t);
  if (!hit) throw ERecognitionError(kNoLeftMarkMessage);
  // The climb starts an eighth of an inch inside the hit, towards the mark's middle.
  TInchPoint start{InchesOf(r, hit->X + PixelOf(r, 0.125)), InchesOf(r, hit->Y + PixelOf(r, 0.08))};
  TInchPoint mark = ReferenceClimb(page, r, start);
  m.LeftMarkX = PixelOf(r, mark.X);
  m.LeftMarkBottom = PixelOf(r, mark.Y);
  // Example: at resolution 300 with the left edge at 10, the printed place is 10 + 75 = 85, so a
  // mark at 90 gives offset 5.
  m.LeftOffsetX = m.LeftMarkX - (m.Edges.Left + PixelOf(r, 0.25));
}

void FindRightMark(const TBitPage &page, int r, const TRecogThresholds &t, TReferenceMarks &m) {
  auto hit = SearchRight(page, r, m.Edges, t);
  if (!hit) throw ERecognitionError(kNoRightMarkMessage);
  // Unlike the left side, the right climb starts at the hit's own column.
  TInchPoint start{InchesOf(r, hit->X), InchesOf(r, hit->Y + PixelOf(r, 0.08))};
  TInchPoint mark = ReferenceClimb(page, r, start);
  m.RightMarkX = PixelOf(r, mark.X);
  m.RightMarkBottom = PixelOf(r, mark.Y);
}
} // namespace

TReferenceMarks FindReferenceMarks(const TBitPage &page, int resolution, const TRecogThresholds &t) {
  TReferenceMarks m;
  TraceWrite("Find Left Alignment Mark");
  m.Edges = FindPaperEdges(page);
  FindLeftMark(page, resolution, t, m);
  TraceWrite("Find Right Alignment Mark");
  FindRightMark(page, resolution, t, m);
  TraceWrite("Done Looking for Alignment Marks");
  return m;
}

bool LeftMarkVisible(const TBitPage &page, int resolution, const TRecogThresholds &t) {
  return SearchLeft(page, resolution, FindPaperEdges(page), t).has_value();
}
