#pragma once
// Where an answer counts in the popularity tables: at the first of the six
// answer positions whose odd or even label it is (both label sets on every
// question), or as blank or ambiguous.
#include <string>

inline constexpr int kColumnBlank = 6, kColumnAmbiguous = 7, kAnswerColumns = 8;
inline constexpr int kNoColumn = -1;

// A label string of exactly six characters, else "ABCDEF".
std::string SixLabels(const std::string &labels);

// 0..5 for positions 1..6, kColumnBlank for "-", kColumnAmbiguous for "?"
// (by the first character); kNoColumn for an empty answer or a character in
// neither label set.
int AnswerColumn(const std::string &answer, const std::string &odd, const std::string &even);
