#include "uNameLine.h"

#include "ReportFonts.h"

namespace NameLine {
namespace {
// A written text starts this far inside its field and keeps as far from its end.
constexpr double FieldInset = 0.04;

double Width(const std::string &text) { return ReportTextWidth(Font(), text); }

TFieldText Shown(const std::string &text, const TField &field) {
  return FitToField(Font(), text, field.X2 - field.X1 - 2 * FieldInset);
}
} // namespace

TFont Font() { return TFont{"Arial", 10}; }

TField NameField() {
  const double x1 = X + Width(NameLabel);
  return {x1, x1 + Width(NameBlank)};
}

TField TestField() {
  const double x1 = NameField().X2 + Width(TestLabel);
  return {x1, x1 + Width(TestBlank)};
}

double DateLabelX() { return TestField().X2; }

double TextStart(const TField &field) { return field.X1 + FieldInset; }

TFieldText NameShown(const std::string &name) { return Shown(name, NameField()); }

TFieldText TestNameShown(const std::string &testName) { return Shown(testName, TestField()); }
} // namespace NameLine
