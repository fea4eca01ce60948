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
  void RowMarks();
  // The identification grid of `digits` digit groups with its frame, texts
  // and the form number, top-left at the first row of the left column.
  void IdBlock(int digits, const std::string &formNumberText);
  // One question: its number and bubbles "A" to "F"; solid for odd numbers.
  void QuestionRow(double columnX, double y, int question);
  void Bubble(double x, double y, const std::string &label, TBubbleStyle style);

private:
  double X(double inches) const { return inches - FAdjust; }
  void IdFrame(double x, double y, int digits);
  void IdTexts(double x, double y, int digits, const std::string &formNumberText);
  void DigitLabels(double x, double y, int digits);
  void DigitBubbles(double x, double y, int digits);

  TReportPage &FPage;
  double FAdjust;
};

// "Form number: " with the run's capacity as three digits, the digit count as
// two, the version digits, and the footer.
std::string FormNumberText(int digits);
