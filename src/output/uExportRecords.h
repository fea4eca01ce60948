#pragma once
// What every writer reads from the session: the student records in
// ascending ID order, the ID text, the answers and the key, and the number
// texts of scores and percentages.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TestSession;

struct TExportOptions {
  bool Quotes = false;      // "Use Quotes" — the formats that allow it wrap fields in one double quote
  bool LeadingZeros = true; // "Use Leading Zeros for All ID Output"
};

// Makes each student record current in turn, ascending by ID, and calls
// visit with its ID. The record in view is current again afterwards and its
// error list is left as it was: the walk does not rescore.
void ForEachStudentById(TestSession &s, const std::function<void(int64_t id)> &visit);

// The ID's decimal digits; with leading zeros padded with "0" to the form's ID
// digits and cut to them.
std::string ExportIdText(const TestSession &s, int64_t id, bool leadingZeros);

// The current record's answer and the key's answer, points and penalty texts.
std::string StudentAnswer(const TestSession &s, int q);
std::string KeyAnswer(const TestSession &s, int q);
std::string KeyPoints(const TestSession &s, int q);
std::string KeyPenalty(const TestSession &s, int q);

// Scores and percentages with the display decimals; plain number text.
std::string ScoreText(const TestSession &s, double x);
std::string PercentText(const TestSession &s, double score, double possible); // without "%"
std::string PlainNumberText(double x);

// The group numbers of kbmGroups in its stored order.
std::vector<int> GroupNumbers(const TestSession &s);

// The quote string of the options.
inline std::string QuoteOf(const TExportOptions &o) { return o.Quotes ? "\"" : ""; }
