#pragma once
// The edition's pictures, drawn rather than shipped: a logo and the
// placeholder pictures of the scanning pages.
#include <QPixmap>

QPixmap BrandLogo(bool mainEdition, int width, int height);
QPixmap ScanPlaceholder(bool mainEdition, bool master, int width, int height);
QPixmap AboutGlyph(bool mainEdition);
