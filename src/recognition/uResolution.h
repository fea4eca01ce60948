#pragma once
// The resolution a page is read at, derived from its pixel width and the
// nominal paper width rather than from the file's own header, which scanners
// and converters often get wrong.

// Snaps pixels-per-inch to the scanner resolutions in common use; above them
// the measured value itself is used.
int ResolutionFor(int pageWidthPixels, double pageWidthInches);

// Raises the user's error for a paper width no page can be read at.
void CheckPageWidth(double inches);
