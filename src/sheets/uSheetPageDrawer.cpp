#include "uSheetPageDrawer.h"

#include "uNameLine.h"
#include "uSheetGeometry.h"
#include "uSheetPlan.h"

#include <cstdio>

using namespace SheetGeometry;

namespace {
TFont Arial(double size) { return TFont{"Arial", size}; }
const TPen BlackPen{};
const char *const SheetFooter = "Tallymere answer sheet";
const double IdBlockWidth = 3.5;
const double IdLabelStrip = 0.375; // the strip on the left holding the rotated hints

const char *OrdinalSuffix(int i) { return i == 1 ? "st" : i == 2 ? "nd" : i == 3 ? "rd" : "th"; }
} // namespace

std::string FormNumberText(int digits) {
  char number[32];
  std::snprintf(number, sizeof number, "%03d%02d", MaxQuestions(digits), digits);
  return std::string("Form number: ") + number + "0" + "100" + "      " + SheetFooter;
}

TSheetPageDrawer::TSheetPageDrawer(TReportPage &page, double paperWidth)
    : FPage(page), FAdjust((NominalPaperWidth - paperWidth) / 2) {}

void TSheetPageDrawer::ReferenceSquares() {
  for (double x : {LeftRefSquareX, RightRefSquareX})
    FPage.FillRect(X(x), RefSquareTop, X(x + RefSquareSize), RefSquareTop + RefSquareSize);
}

void TSheetPageDrawer::NameLine() {
  using namespace NameLine;
  FPage.Text(X(NameLine::X), Baseline,
             std::string(NameLabel) + NameBlank + TestLabel + TestBlank + DateLabel + DateBlank, Font());
}

// A written field keeps its underline as a drawn line, so that the text
// read from the page holds the name alone, not the name mixed with
// underscores.
void TSheetPageDrawer::FilledNameLine(const std::string &name, const std::string &testName) {
  using namespace NameLine;
  const TField nameField = NameField(), testField = TestField();
  FPage.Text(X(NameLine::X), Baseline, NameLabel, Font());
  FieldText(NameShown(name).Text, nameField.X1, nameField.X2);
  FPage.Text(X(nameField.X2), Baseline, TestLabel, Font());
  FieldText(TestNameShown(testName).Text, testField.X1, testField.X2);
  FPage.Text(X(DateLabelX()), Baseline, std::string(DateLabel) + DateBlank, Font());
}

void TSheetPageDrawer::FieldText(const std::string &text, double x1, double x2) {
  const double underline = NameLine::Baseline + 0.012;
  FPage.Line(X(x1), underline, X(x2), underline, TPen{TPenStyle::Solid, 0.01});
  if (!text.empty()) FPage.Text(X(NameLine::TextStart({x1, x2})), NameLine::Baseline, text, NameLine::Font());
}

void TSheetPageDrawer::RowMarks() {
  for (int r = 0; r < Rows; ++r) {
    double y = RowTop(r);
    for (double x : {LeftRowMarkX, RightRowMarkX})
      FPage.Rectangle(X(x), y, X(x + RowMarkWidth), y + RowMarkHeight, BlackPen, clBlack);
  }
}

void TSheetPageDrawer::Bubble(double x, double y, const std::string &label, TBubbleStyle style, bool filled) {
  TPen pen{style == TBubbleStyle::Solid ? TPenStyle::Solid : TPenStyle::Dotted};
  FPage.RoundRect(X(x + BoxOffsetX), y, X(x + BoxOffsetX + BoxWidth), y + BoxHeight, BoxCorner, BoxCorner, pen,
                  filled ? clBlack : clWhite);
  double mid = y + BoxHeight / 2;
  FPage.Line(X(x - 0.1875), mid, X(x - 0.03125), mid, pen);
  FPage.Text(X(x - 0.02), y + 0.08, label, Arial(7));
}

void TSheetPageDrawer::QuestionRow(double columnX, double y, int question) {
  FPage.Text(X(columnX + 0.375), y + 0.08, std::to_string(question), Arial(7), TTextAlign::Right);
  TBubbleStyle style = question % 2 ? TBubbleStyle::Solid : TBubbleStyle::Dotted;
  for (int k = 0; k < AnswerChoices; ++k)
    Bubble(columnX + FirstAnswerBubbleX + BubblePitch * k, y, std::string(1, char('A' + k)), style);
}

void TSheetPageDrawer::IdBlock(int digits, const std::string &formNumberText, const std::string &id) {
  double x = LeftColumnX, y = FirstRowTop;
  IdFrame(x, y, digits);
  IdTexts(x, y, digits, formNumberText);
  DigitLabels(x, y, digits);
  DigitBubbles(x, y, digits, id);
  if (!id.empty()) IdDigits(x, y, id);
}

// The frame's top edge lies a quarter row above the first row; its right
// side and the label strip's edge run down the grid; a line closes each digit
// group, the last one across the label strip as the block's bottom.
void TSheetPageDrawer::IdFrame(double x, double y, int digits) {
  double top = y - 1.0 / 24, bottom = top + 2.0 * digits / 6;
  FPage.Line(X(x), top, X(x + IdBlockWidth), top);
  FPage.Line(X(x + IdBlockWidth), top, X(x + IdBlockWidth), bottom);
  FPage.Line(X(x + IdLabelStrip), top, X(x + IdLabelStrip), bottom);
  for (int i = 1; i <= digits; ++i) {
    double lineY = top + 2.0 * i / 6;
    FPage.Line(X(i == digits ? x : x + IdLabelStrip), lineY, X(x + IdBlockWidth), lineY);
  }
}

void TSheetPageDrawer::IdTexts(double x, double y, int digits, const std::string &formNumberText) {
  FPage.Text(X(x + 0.375), y - 1.0 / 12, "ID Number", Arial(12));
  double middle = y - 1.0 / 24 + digits / 6.0;
  FPage.Text(X(x + 0.15625), middle + 0.53125, "mark only one bubble", Arial(8), TTextAlign::Left, 1);
  FPage.Text(X(x + 0.28125), middle + 0.46875, "in each digit group", Arial(8), TTextAlign::Left, 1);
  FPage.Text(X(x + 0.1875), 10.0, formNumberText, Arial(8), TTextAlign::Left, 1);
}

void TSheetPageDrawer::DigitLabels(double x, double y, int digits) {
  for (int i = 1; i <= digits; ++i)
    FPage.Text(X(x + 0.40625), y + 1.0 / 6 + (i - 1) / 3.0,
               {{std::to_string(i), Arial(12)}, {OrdinalSuffix(i), Arial(6)}, {" digit", Arial(10)}});
}

// Each digit group has two rows: "0" to "4", then "5" to "9" beneath.
void TSheetPageDrawer::DigitBubbles(double x, double y, int digits, const std::string &id) {
  for (int i = 1; i <= digits; ++i) {
    double groupY = y + (i - 1) / 3.0;
    TBubbleStyle style = i % 2 ? TBubbleStyle::Solid : TBubbleStyle::Dotted;
    const int marked = int(id.size()) >= i ? id[i - 1] - '0' : -1;
    for (int j = 0; j < 5; ++j) {
      double bx = x + FirstDigitBubbleX + BubblePitch * j;
      Bubble(bx, groupY, std::to_string(j), style, marked == j);
      Bubble(bx, groupY + RowPitch, std::to_string(j + 5), style, marked == j + 5);
    }
  }
}

// The ID after the grid's title, and each digit in the narrow strip between
// its group's last bubbles and the frame, midway down the group: both stay
// clear of the places the reader samples.
void TSheetPageDrawer::IdDigits(double x, double y, const std::string &id) {
  const TFont bold{"Arial", 12, true};
  FPage.Text(X(x + 1.5), y - 1.0 / 12, id, bold);
  const double lastBoxRight = x + FirstDigitBubbleX + BubblePitch * 4 + BoxOffsetX + BoxWidth;
  const double stripMiddle = (lastBoxRight + x + IdBlockWidth) / 2;
  for (size_t i = 0; i < id.size(); ++i) {
    const double groupMiddle = y - 1.0 / 24 + (2.0 * i + 1) / 6;
    FPage.Text(X(stripMiddle), groupMiddle + 0.055, std::string(1, id[i]), TFont{"Arial", 11, true},
               TTextAlign::Center);
  }
}
