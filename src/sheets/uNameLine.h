#pragma once
// The line at the top of every sheet: "Name:", "Test:" and "Date:", each
// followed by its field. A class sheet writes the student's name and the
// test name into their fields, cut to the field so that nothing runs into
// the next label.
#include "TReportDoc.h"
#include "uFieldText.h"

#include <string>

namespace NameLine {
constexpr double X = 0.65; // the line's left end and baseline, inches
constexpr double Baseline = 0.45;
constexpr const char *NameLabel = "Name: ";
constexpr const char *NameBlank = "________________________________";
constexpr const char *TestLabel = "   Test: ";
constexpr const char *TestBlank = "___________________________";
constexpr const char *DateLabel = "   Date: ";
constexpr const char *DateBlank = "________________";

TFont Font(); // Arial 10

// A field's left and right end on the paper, in inches (before centring).
struct TField {
  double X1 = 0, X2 = 0;
};
TField NameField();
TField TestField();
double DateLabelX();
// Where a written text begins in its field.
double TextStart(const TField &field);

// What the name and the test name fields show of the texts.
TFieldText NameShown(const std::string &name);
TFieldText TestNameShown(const std::string &testName);
} // namespace NameLine
