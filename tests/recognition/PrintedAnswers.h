#pragma once
// Test support: what a student marked on a printed four-digit, 110-question
// sheet (the identification number and each question's letters), drawn onto
// the rendered sheet in pencil, and the text the print-form reader gives for
// it: "S", one character per row from the last row read to the first, "E".
#include "TestSheet.h"

#include <string>
#include <vector>

struct TPrintedAnswers {
  static constexpr int kDigits = 4, kQuestions = 110, kLeftQuestions = 59 - 2 * kDigits;

  std::string Id = "1234";
  std::vector<std::string> Answers = std::vector<std::string>(kQuestions, "A"); // letters "A".."F", "" for none

  void MarkOn(TTestSheet &sheet) const {
    // Digit bubbles "0".."4" lie on a group's first row, "5".."9" on its
    // second; they stand at sampling positions 3 to 7.
    for (int i = 0; i < kDigits; ++i) {
      const int v = Id[i] - '0';
      sheet.Fill(2 * i + 1 + (v >= 5), 3 + v % 5);
    }
    for (int q = 1; q <= kQuestions; ++q) {
      const bool left = q <= kLeftQuestions;
      const int row = left ? 2 * kDigits + q : q - kLeftQuestions, first = left ? 2 : 10;
      for (char c : Answers[q - 1]) sheet.Fill(row, first + (c - 'A'));
    }
  }

  std::string ExpectedText() const {
    std::string rows;
    for (int i = 0; i < kDigits; ++i) {
      const int v = Id[i] - '0';
      rows += v < 5 ? char('2' + v) : 'B';
      rows += v >= 5 ? char('2' + v - 5) : 'B';
    }
    for (const std::string &a : Answers) rows += a.empty() ? 'B' : a.size() > 1 ? 'X' : char('1' + (a[0] - 'A'));
    return "S" + std::string(rows.rbegin(), rows.rend()) + "E\r\n";
  }
};
