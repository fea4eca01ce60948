#pragma once
// Groups as the score reports print them, and their rounded means.
#include <string>
#include <vector>

class TestSession;
class TReportCanvas;

struct TReportGroup {
  int Number = 0;
  std::string Description;
};

// The groups in table order; the whole test (group 1) only when wanted.
std::vector<TReportGroup> ReportGroups(const TestSession &s, bool overall);

// A group's block title: "Sub Group: " before every group but the whole test.
std::string GroupTitle(const TReportGroup &g);

// The title in a box of the given width at x = 0.25 (a line, shading 10,
// centred); a title wider than the width less 0.1 is split over two lines
// at the longest prefix that fits.
void PrintGroupTitle(TReportCanvas &c, const std::string &title, double width);

// round(x × 10^D) ÷ 10^D, half to even, with the score decimals D.
double RoundToDecimals(double x, int decimals);
