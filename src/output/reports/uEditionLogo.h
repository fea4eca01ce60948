#pragma once
// The edition's logo and its parts, drawn rather than shipped: the windows
// show it and the reports print it.
#include <QColor>
#include <QImage>
#include <QRectF>

class QPainter;

QColor BrandColor(bool mainEdition);
// A sheet with a column of bubbles, one of each row filled.
void DrawBrandSheet(QPainter &p, QRectF r, QColor color);
// The sheet and the edition's name on a transparent ground.
QImage EditionLogoImage(bool mainEdition, int width, int height);
