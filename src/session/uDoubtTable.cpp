/*
 * Builds the doubts table by ranking each doubt on its file's first appearance, then page, then
 * question; a stable sort keeps doubts with equal keys in the order they were kept, and each line
 * is then written as tab-separated fields.
 */
#include "uDoubtTable.h"

#include "TestSession.h"
#include "TextNumbers.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace {
std::string Shown(const std::string &value) { return value.empty() ? "-" : value; }

std::string IdColumn(const TestSession &s, const TMarkDoubt &d) {
  if (d.Master) return "master";
  return d.Refused ? "" : s.IdText(d.StudentId);
}

std::string Line(const TestSession &s, const TMarkDoubt &d) {
  // Question 0 marks the ID doubt, so it sorts ahead of the questions on its page.
  const bool id = d.Question == 0;
  return d.File + "\t" + std::to_string(d.Page) + "\t" + IdColumn(s, d) + "\t" +
         (id ? "ID" : std::to_string(d.Question)) + "\t" + Shown(d.Read) + "\t" + Shown(d.Likely) + "\t" + d.Reason +
         "\t" + FormatFixed(d.Confidence, 2) + "\r\n";
}
} // namespace

std::string DoubtsTable(const TestSession &s) {
  // Files keep the order they were read in; within a file, pages and
  // questions go up.
  std::map<std::string, size_t> fileOrder;
  // Only a file's first appearance sets its rank: files a, b, a give a = 0, b = 1.
  for (const TMarkDoubt &d : s.Doubts) fileOrder.emplace(d.File, fileOrder.size());
  std::vector<const TMarkDoubt *> order;
  for (const TMarkDoubt &d : s.Doubts) order.push_back(&d);
  // Sorts pointers into s.Doubts, which must stay unchanged while the table is built.
  std::stable_sort(order.begin(), order.end(), [&](const TMarkDoubt *a, const TMarkDoubt *b) {
    return std::tuple(fileOrder[a->File], a->Page, a->Question) < std::tuple(fileOrder[b->File], b->Page, b->Question);
  });
  std::string text = kDoubtsHeading + "\r\n";
  for (const TMarkDoubt *d : order) text += Line(s, *d);
  return text;
}
