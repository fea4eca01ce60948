#pragma once
// Answer labels: six characters for odd and six for even questions.
#include <array>
#include <string>

inline const std::string kDefaultLabels = "ABCDEF";

// Labels read from the settings file or a profile: six characters are kept,
// an empty text becomes "ABCDEF", anything else is cut or padded with "-".
std::string NormaliseLabels(const std::string &text);

// Labels rebuilt from the six one-character edits: a blank edit gives "-".
std::string RebuildLabels(const std::array<std::string, 6> &edits);

// The six edits showing a label text (upper-cased single characters).
std::array<std::string, 6> LabelEdits(const std::string &labels);
