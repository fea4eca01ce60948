#pragma once
// A locally adaptive threshold (Sauvola's): each pixel is judged against the
// brightness and contrast of its own neighbourhood, so a shadow or light
// falling off across a photographed page leaves the print black and the paper
// white.
#include "TBitPage.h"
#include "TGrayImage.h"

// The picture as a one-bit page at `dpi`. `halfWindow` (pixels) must exceed
// half the largest solid printed area, or its middle turns white; `factor`
// (about 0.35) sets how much darker than its surroundings ink must be.
TBitPage SauvolaPage(const TGrayImage &picture, int halfWindow, double factor, double dpi);
