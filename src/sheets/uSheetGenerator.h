#pragma once
// The sheet generator's state behind its window: the digit count, the maxima
// it implies, the checks before printing, and the print run's output.
#include "IPrompts.h"
#include "IReportOutput.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

class TSheetGenerator {
public:
  TSheetGenerator();

  int Digits() const { return FDigits; }
  int PerPageMax() const { return FPerPageMax; }
  int OverallMax() const { return FOverallMax; }
  std::string MaxQuestionsCaption() const; // "Max Questions: 330"
  std::string PerPageCaption() const;      // "Max Questions Per Page: 110"

  // A new digit count (ignored unless above 0): the maxima follow it, and the
  // questions text comes back lowered to the new overall maximum if above it.
  std::string DigitsChanged(int digits, const std::string &questionsText);

  // The message that stops a print run, or "" when it may print.
  std::string ValidationMessage(int64_t digits, int64_t questions) const;
  // The digits and questions typed, or nullopt once their error is shown.
  std::optional<std::pair<int, int>> CheckedCounts(const std::string &digitsText, const std::string &questionsText,
                                                   IPrompts &prompts) const;

  // "Generate Form": reads both texts (not a number counts as 0), shows the
  // first failed check as an error, otherwise sends the sheets to `output`.
  // Returns whether sheets went out.
  bool Generate(const std::string &digitsText, const std::string &questionsText, IPrompts &prompts,
                IReportOutput &output) const;

  // "For a Class...": the same checks, then the names file chosen in the open
  // dialog; a file that cannot be read or has lines to correct ends in an
  // error before anything prints. Names the fonts cannot fully show are
  // told once, as a warning, before the sheets go to `output`. Returns
  // whether sheets went out.
  bool GenerateForClass(const std::string &digitsText, const std::string &questionsText, const std::string &testName,
                        int blankSheets, IPrompts &prompts, IReportOutput &output) const;

private:
  int FDigits = 4;
  int FPerPageMax = 0;
  int FOverallMax = 0;
};

// A count typed by the user: a whole number of any length (saturating, so a
// long run of digits is simply too many); anything else is 0.
int64_t CountFromText(const std::string &text);
