#pragma once
// File dialog filters ("Name (*.TIF *.tif);;Other (*.pdf)") whose patterns
// match names in any letter case, as they do on the file systems sheets come
// from: "*.TIF" also lists "x.Tif". Each entry keeps its name; its patterns
// become case-free globs ("*.[tT][iI][fF]"), the same pattern only once.
#include <string>

std::string AnyCaseFilter(const std::string &filter);
