/*
 * Keeps the digit count and the question maxima it implies, and checks the typed digits and
 * questions before printing. Both print paths call CheckedCounts first, which shows the first
 * failed check and stops. The class path then reads and checks the names file and warns about
 * unprintable characters before handing the drawing to the output.
 */
#include "uSheetGenerator.h"

#include "EUserError.h"
#include "uClassSheets.h"
#include "uSheetLayout.h"
#include "uSheetPlan.h"
#include "uStudentNames.h"

#include <algorithm>
#include <cctype>
#include <limits>

int64_t CountFromText(const std::string &text) {
  // Only spaces and tabs around the number are skipped, and a sign counts only as the first
  // character. Any other character makes the text 0, as does a lone sign: " +12 " gives 12, while
  // "12a" and "-" give 0.
  size_t b = text.find_first_not_of(" \t"), e = text.find_last_not_of(" \t");
  if (b == std::string::npos) return 0;
  size_t i = b;
  bool negative = text[i] == '-';
  if (text[i] == '-' || text[i] == '+') ++i;
  if (i > e) return 0;
  int64_t value = 0;
  // Once the value reaches this limit it stops growing, so value times ten plus a digit never
  // passes int64's maximum, and a long run of digits stays above any maximum.
  const int64_t limit = std::numeric_limits<int64_t>::max() / 10 - 1;
  for (; i <= e; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return 0;
    if (value < limit) value = value * 10 + (text[i] - '0');
  }
  return negative ? -value : value;
}

// Fills the maxima for the default of 4 digits.
TSheetGenerator::TSheetGenerator() { DigitsChanged(FDigits, ""); }

std::string TSheetGenerator::MaxQuestionsCaption() const { return "Max Questions: " + std::to_string(FOverallMax); }

std::string TSheetGenerator::PerPageCaption() const { return "Max Questions Per Page: " + std::to_string(FPerPageMax); }

std::string TSheetGenerator::DigitsChanged(int digits, const std::string &questionsText) {
  // A count of 0 or less leaves the digits and maxima as they were.
  if (digits <= 0) return questionsText;
  FDigits = digits;
  FPerPageMax = QuestionsPerPage(digits);
  FOverallMax = MaxQuestions(digits);
  // A questions text reading above the new maximum is replaced by the maximum; a text that is not
  // a number reads as 0 and is kept as typed.
  if (CountFromText(questionsText) > FOverallMax) return std::to_string(FOverallMax);
  return questionsText;
}

std::string TSheetGenerator::ValidationMessage(int64_t digits, int64_t questions) const {
  // The digit list offers 4 to 9; more digits than 9 would not fit the grid.
  if (digits <= 3 || digits > 9) return "Invalid number of digits selected for ID number.";
  if (questions <= 0) return "Must have at least one question.";
  if (questions > FOverallMax) return "Cannot have more than the maximum number of questions.";
  return "";
}

std::optional<std::pair<int, int>> TSheetGenerator::CheckedCounts(const std::string &digitsText,
                                                                  const std::string &questionsText,
                                                                  IPrompts &prompts) const {
  const int64_t digits = CountFromText(digitsText), questions = CountFromText(questionsText);
  const std::string message = ValidationMessage(digits, questions);
  if (!message.empty()) {
    ShowError(prompts, message);
    return std::nullopt;
  }
  // The checks hold digits to 4 to 9 and questions to 1 up to the overall maximum, so both fit an
  // int.
  return std::pair{static_cast<int>(digits), static_cast<int>(questions)};
}

bool TSheetGenerator::Generate(const std::string &digitsText, const std::string &questionsText, IPrompts &prompts,
                               IReportOutput &output) const {
  const auto counts = CheckedCounts(digitsText, questionsText, prompts);
  if (!counts) return false;
  const auto [d, n] = *counts;
  return output.Output("Tallymere answer sheets",
                       [d, n](double width, double height) { return LayoutAnswerSheets(d, n, width, height); });
}

bool TSheetGenerator::GenerateForClass(const std::string &digitsText, const std::string &questionsText,
                                       const std::string &testName, int blankSheets, IPrompts &prompts,
                                       IReportOutput &output) const {
  const auto counts = CheckedCounts(digitsText, questionsText, prompts);
  if (!counts) return false;
  const auto [digits, questions] = *counts;
  const auto path = prompts.OpenFile("Student Names File", kNamesBrowseFilter, "");
  if (!path) return false;
  // The blank-set count is held to 0 to MostBlankSheets before anything uses it.
  TClassRun run{int(digits), int(questions), testName, std::clamp(blankSheets, 0, MostBlankSheets), {}};
  try {
    run.Students = ReadClassStudents(*path, run.Digits);
  } catch (const EUserError &e) {
    ShowError(prompts, e.what());
    return false;
  }
  // Blank sets alone are enough to print; only a run with neither students nor blank sets is
  // refused.
  if (run.Students.empty() && run.BlankSheets == 0) {
    ShowError(prompts, "The names file holds no students.");
    return false;
  }
  if (std::string unshown = UnshownCharactersMessage(run); !unshown.empty()) ShowWarning(prompts, unshown);
  // The lambda captures the run by value, so the drawing works on its own copy of the students.
  return output.Output("Tallymere class answer sheets", [run](TReportDoc &doc) { DrawClassSheets(doc, run); });
}
