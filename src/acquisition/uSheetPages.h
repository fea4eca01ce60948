#pragma once
// The pages a sheet image file gives to scoring, in the order they are scored:
// a PDF rendered at 200 dots per inch and dithered, a multi-page file's pages
// normalised, a single page as it is. Nothing is written.
#include "TBitPage.h"

#include <string>
#include <vector>

// Every page of the source itself (a PDF rendered, a TIFF as stored).
std::vector<TBitPage> SourcePages(const std::string &path);

// The pages as scoring reads them.
std::vector<TBitPage> PagesAsScored(const std::string &path);
