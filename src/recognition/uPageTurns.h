#pragma once
// Turning a one-bit page by quarter turns, for pages fed sideways or upside
// down. Works on the packed bits, touching only dark pixels.
#include "TBitPage.h"

TBitPage TurnQuarterClockwise(const TBitPage &page);
TBitPage TurnHalf(const TBitPage &page);
