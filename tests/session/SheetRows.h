#pragma once
// Builds the 59 row lines a recogniser would read from a filled sheet:
// the ID bubbled in the left column's first 2d rows, answers by position.
#include <map>
#include <string>
#include <vector>

struct TSheetRows {
  int IdDigits = 4;
  std::vector<std::string> Rows = std::vector<std::string>(59);

  explicit TSheetRows(int d) : IdDigits(d) {}

  // Digit i (1-based) with value v: rows 2i-1 (0..4) and 2i (5..9), bubbles 2..6.
  TSheetRows &Digit(int i, int v) {
    int row = v <= 4 ? 2 * i - 1 : 2 * i;
    Rows[row - 1] += static_cast<char>('C' + (v <= 4 ? v : v - 5));
    return *this;
  }
  TSheetRows &Id(const std::string &digits) { // ' ' leaves a digit blank
    for (size_t i = 0; i < digits.size(); ++i)
      if (digits[i] != ' ') Digit(static_cast<int>(i) + 1, digits[i] - '0');
    return *this;
  }
  // Fills bubble b (1..6) of the sheet's answer position k (1-based).
  TSheetRows &Mark(int k, int b) {
    int leftPositions = 59 - 2 * IdDigits;
    if (k <= leftPositions)
      Rows[2 * IdDigits + k - 1] += static_cast<char>('B' + b - 1);
    else
      Rows[k - leftPositions - 1] += static_cast<char>('J' + b - 1);
    return *this;
  }
  // Bubble b for every position 1..count.
  TSheetRows &MarkAll(int count, int b) {
    for (int k = 1; k <= count; ++k) Mark(k, b);
    return *this;
  }
};
