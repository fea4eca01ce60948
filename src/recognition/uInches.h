#pragma once
// Inches and pixels. The recogniser measures on the paper in inches and turns
// a value into a pixel only where it reads the page; the rounding happens at
// that point and nowhere else, because carrying pixels instead moves windows
// by a pixel for some resolutions and changes what rows read.

// The pixel of an inch value: truncation toward zero of resolution × inches.
inline int PixelOf(int resolution, double inches) { return static_cast<int>(resolution * inches); }

// The inch value of a pixel coordinate.
inline double InchesOf(int resolution, int pixel) { return static_cast<double>(pixel) / resolution; }
