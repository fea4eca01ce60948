#pragma once
// The bar chart of the score distribution ("Student Score Distribution"),
// drawn with Qt Charts: one red bar per distinct score, as high as the
// number of students with that score, on an axis from 0 to the total
// possible points.
#include "uAnalysis.h"

#include <cstdint>
#include <vector>

class QChart;

// The chart of the analysis; the caller owns it.
QChart *MakeScoreChart(const TAnalysis &a);

// The chart drawn on white at its on-screen size for the given inches,
// as a PNG picture.
std::vector<uint8_t> ScoreChartPng(const TAnalysis &a, double widthInches, double heightInches);

// Charts need a widget application: made offscreen when the program has
// none yet (the command-line tool). Call before anything makes a plain
// QGuiApplication.
void EnsureWidgetApplication();
