#pragma once
// Straightening a scanned page: the skew finder measures how far the text
// lines lean, and the page is turned back by that angle with white brought
// in at the corners.
#include "TBitPage.h"

struct TSkew {
  double Angle = 0;   // degrees to turn the page by to straighten it
  bool Found = false; // false: nothing to measure (a blank or solid page), or too unsure
};

TSkew FindSkew(const TBitPage &page);

// Turns the page about its centre by `degrees` (positive: clockwise), the
// size kept and uncovered corners white.
TBitPage RotatePage(const TBitPage &page, double degrees);

// Both: the straightened page and the angle found (0 when none).
TBitPage DeskewPage(const TBitPage &page, TSkew &skew);
