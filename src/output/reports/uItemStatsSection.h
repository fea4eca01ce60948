#pragma once
// The analysis report's item statistics: one row per question with its
// flags shaded, the answer choices with the mean rest-of-test score of
// those who chose them, and the figures of the whole test.
class TAnalysis;
class TReportCanvas;

inline constexpr const char *kItemStatsTitle = "Item Statistics";

void DrawItemStatsSection(TReportCanvas &c, TAnalysis &a);
