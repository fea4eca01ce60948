#pragma once
// Turning pages with the imaging library, for normalising scanned and
// converted pages before they are scored or saved.
#include "TBitPage.h"

TBitPage RotatePageClockwise(const TBitPage &page);
TBitPage RotatePageHalf(const TBitPage &page);
