#pragma once
// Scoring shared by the page, the exports and the reports: what is correct,
// points and penalties, percentages and how score numbers print.
#include <optional>
#include <string>

class TestSession;

// True for every question in group 1; otherwise when the question's row of
// kbmQGroups lists the group.
bool QuestionInGroup(const TestSession &s, int q, int group);

// Score of the current student record, over the questions of the group (all
// when none). The score label, the exports and the reports all print this
// value; like PossiblePoints it is the decimal sum, without binary residue.
double RecordScore(const TestSession &s, std::optional<int> group = std::nullopt);

// Sum of the master's points over the questions of the group.
double PossiblePoints(const TestSession &s, int group);

// score / possible in percent with `decimals` decimals (1 unless 2, 3 or 4),
// rounded half to even; 0 when nothing is possible.
double ScorePercent(double score, double possible, int decimals);

// General format (at most 10 significant digits) for 1 decimal, fixed with
// exactly that many decimals for 2, 3 and 4.
std::string FormatScoreNumber(double x, int decimals);

// Whether a student's value carries the question's penalty when it is wrong.
bool CarriesPenalty(const std::string &value, const std::string &penaltyText);
