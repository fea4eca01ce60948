#pragma once
// The print run: all pages of blank answer sheets for an identification
// number of `digits` digits and `questions` questions, laid out for paper of
// the given size in inches (centred when it is not 8.5 inches wide).
#include "TReportDoc.h"

TReportDoc LayoutAnswerSheets(int digits, int questions, double paperWidth = 8.5, double paperHeight = 11.0);
