#pragma once
// Camera frames and pictures as grey pictures for the sheet finder. A frame
// whose first plane is already brightness (the usual camera formats) is
// copied from it; any other goes through a colour picture.
#include "TGrayImage.h"

class QImage;
class QVideoFrame;

TGrayImage GrayFromImage(const QImage &image);
// An empty picture when the frame cannot be read.
TGrayImage GrayFromFrame(const QVideoFrame &frame);
