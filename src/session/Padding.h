#pragma once
// Fixed-width texts for IDs and labels.
#include <string>

// The fill repeated (width − length) times, then the first `width` characters.
std::string PadLeft(const std::string &text, int width, char fill);
// The first `width` characters, then the fill repeated (width − length) times.
std::string PadRight(const std::string &text, int width, char fill);
