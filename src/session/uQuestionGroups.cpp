#include "uQuestionGroups.h"

#include "TMemTable.h"
#include "TextNumbers.h"

#include <algorithm>

namespace {
// Every group a list names: the text after a comma up to the next comma or
// ")", when one of those ends it.
std::vector<std::string> ListedGroups(const std::string &list) {
  std::vector<std::string> groups;
  for (size_t comma = list.find(','); comma != std::string::npos; comma = list.find(',', comma + 1)) {
    const size_t end = list.find_first_of(",)", comma + 1);
    if (end != std::string::npos) groups.push_back(list.substr(comma + 1, end - comma - 1));
  }
  return groups;
}
} // namespace

TQuestionGroups::TQuestionGroups(const TMemTable &t) {
  const int qi = t.FieldIndex("QQuestionNo"), gi = t.FieldIndex("QGroups");
  if (qi < 0 || gi < 0) return;
  int64_t latest = INT64_MIN;
  for (int i = 0; i < t.RecordCount(); ++i) {
    const int64_t q = TextToInt64(TMemTable::ValueText(t.ValueAt(i, qi)), 0);
    // A row after one of a later question is out of reach of the walk.
    if (q < latest) continue;
    latest = q;
    for (const std::string &g : ListedGroups(TMemTable::ValueText(t.ValueAt(i, gi)))) FByGroup[g].push_back(q);
  }
  for (auto &[group, questions] : FByGroup) {
    std::sort(questions.begin(), questions.end());
    questions.erase(std::unique(questions.begin(), questions.end()), questions.end());
  }
}

bool TQuestionGroups::Contains(int64_t question, int group) const {
  const std::vector<int64_t> &q = Questions(group);
  return std::binary_search(q.begin(), q.end(), question);
}

const std::vector<int64_t> &TQuestionGroups::Questions(int group) const {
  static const std::vector<int64_t> none;
  const auto it = FByGroup.find(std::to_string(group));
  return it == FByGroup.end() ? none : it->second;
}
