#pragma once
// Draws the parts of one answer-sheet page into a report page. Every X is
// shifted left by the centring correction, so that the 8.5-inch layout stays
// centred on paper of another width.
#include "TReportDoc.h"

#include <string>

enum class TBubbleStyle { Solid, Dotted };

class TSheetPageDrawer {
public:
  TSheetPageDrawer(TReportPage &page, double paperWidth);

  void ReferenceSquares();
  void NameLine();
  // The name line with the student's name and the test name written into
  // their fields (either may be empty), cut to the fields.
  void FilledNameLine(const std::string &name, const std::string &testName);
  void RowMarks();
  // The identification grid of `digits` digit groups with its frame, texts
  // and the form number, top-left at the first row of the left column. With
  // an ID of `digits` digits, each group's bubble of that digit is filled
  // solid, as a good pencil mark is, and the digits are written out: the
  // whole ID after the grid's title, each digit at the end of its group.
  void IdBlock(int digits, const std::string &formNumberText, const std::string &id = "");
  // One question: its number and bubbles "A" to "F"; solid for odd numbers.
  void QuestionRow(double columnX, double y, int question);
  void Bubble(double x, double y, const std::string &label, TBubbleStyle style, bool filled = false);

private:
  double X(double inches) const { return inches - FAdjust; }
  void IdFrame(double x, double y, int digits);
  void IdTexts(double x, double y, int digits, const std::string &formNumberText);
  void DigitLabels(double x, double y, int digits);
  void DigitBubbles(double x, double y, int digits, const std::string &id);
  void IdDigits(double x, double y, const std::string &id);
  void FieldText(const std::string &text, double x1, double x2);

  TReportPage &FPage;
  double FAdjust;
};

// "Form number: " with the run's capacity as three digits, the digit count as
// two, the version digits, and the footer.
std::string FormNumberText(int digits);
