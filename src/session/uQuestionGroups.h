#pragma once
// Which questions each group holds, read once from the question-groups table
// (one row per question: its number and a list such as "(1,2,5)"). Scoring a
// class group by group asks this for every student and group; reading the
// table each time made a summary over many groups take minutes.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class TMemTable;

class TQuestionGroups {
public:
  explicit TQuestionGroups(const TMemTable &questionGroups);

  // Whether the question's row lists the group. The rows are read in table
  // order up to the first row of a later question, so a row standing after
  // one of a later question is never read; a group counts when its number
  // follows a comma and is followed by a comma or ")".
  bool Contains(int64_t question, int group) const;
  // The questions whose row lists the group, ascending, each once.
  const std::vector<int64_t> &Questions(int group) const;

private:
  std::unordered_map<std::string, std::vector<int64_t>> FByGroup; // the group's number as written
};
