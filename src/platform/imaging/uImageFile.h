#pragma once
// Image files as one-bit pages: every frame of a TIFF file (or the one image
// of another format Leptonica reads), and single pages written as CCITT
// Group 4 TIFF. Every failure raises EImageError naming the file.
#include "TBitPage.h"

#include <string>
#include <vector>

// One page per frame; frames that are not one bit deep are converted with
// Floyd–Steinberg error diffusion.
std::vector<TBitPage> LoadImagePages(const std::string &path);

// The same from the file's bytes; `name` is used in messages only.
std::vector<TBitPage> DecodeImagePages(const std::string &bytes, const std::string &name);

// Writes the page as a one-page Group 4 TIFF, replacing any file there.
void SaveTiffG4(const std::string &path, const TBitPage &page);

// Adds the page as a further Group 4 frame at the end of a TIFF file
// (creating it when missing).
void AppendTiffG4(const std::string &path, const TBitPage &page);

// The page as the bytes of a one-page Group 4 TIFF.
std::string EncodeTiffG4(const TBitPage &page);
