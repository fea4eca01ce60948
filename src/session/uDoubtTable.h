#pragma once
// The session's doubts as a tab-separated table for the teacher or a script:
// where each doubtful reading is, what was read, what was likely meant, why
// and how sure.
#include <string>

class TestSession;

inline const std::string kDoubtsHeading = "File\tPage\tID\tWhat\tRead\tLikely\tReason\tConfidence";

// The heading, then one line per doubt in file, page and question order (the
// files in the order they were read, the ID before the questions), each line
// ending with CR LF. ID is the record's ID as outputs show it ("master" for
// the answer key, empty for a sheet its ID refused); What is the question
// number or "ID"; a blank reads "-"; the confidence has two decimals after
// a point.
std::string DoubtsTable(const TestSession &s);
