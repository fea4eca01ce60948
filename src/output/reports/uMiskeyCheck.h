#pragma once
// After scoring: the questions whose key the strongest students disagree
// with, and the line that asks the teacher to check them.
#include <string>
#include <vector>

class TestSession;

// The relevant questions flagged "miskey", ascending (1-based).
std::vector<int> MiskeyedQuestions(TestSession &s);

// "Check the key of questions 4, 9" ("question 4" for one); empty for none.
std::string MiskeyCheckText(const std::vector<int> &questions);
