#pragma once
// The two square reference marks near the top corners of the sheet: found by
// the probe search from the paper's edges, then settled by the reference
// climb. They anchor the row-mark columns.
#include "TBitPage.h"
#include "uPaperEdges.h"

struct TRecogThresholds {
  double AMThreshold = 50.0; // answer marks, percent
  double RMThreshold = 70.0; // reference and row marks, percent; 0 = use AMThreshold
  double MarkThreshold() const { return RMThreshold == 0 ? AMThreshold : RMThreshold; }
};

struct TReferenceMarks {
  TPaperEdges Edges;
  int LeftMarkX = 0, LeftMarkBottom = 0;
  int RightMarkX = 0, RightMarkBottom = 0;
  int LeftOffsetX = 0; // how far the left mark lies right of 1/4 inch inside the paper
};

// Finds the edges and both marks of an upright page, writing the milestone
// trace lines; raises the recognition error of whatever is missing.
TReferenceMarks FindReferenceMarks(const TBitPage &page, int resolution, const TRecogThresholds &t);

// Whether the left mark's search hits, without refining it: tells a page
// turned the right way from one upside down. Raises the edge errors.
bool LeftMarkVisible(const TBitPage &page, int resolution, const TRecogThresholds &t);
