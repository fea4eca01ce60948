// Point: the ID, then per question what the answer earned — the key's point
// text when right, "-" and the penalty text when wrong (an unread answer is
// wrong), "0" for a blank or multiple mark.
#include "TestSession.h"
#include "uExportFile.h"
#include "uScoring.h"
#include "uTextExports.h"

namespace {
std::string PointField(const TestSession &s, int q) {
  std::string answer = StudentAnswer(s, q);
  if (answer == KeyAnswer(s, q)) return KeyPoints(s, q);
  if (answer != "-" && answer != "?") return "-" + KeyPenalty(s, q);
  return "0";
}
} // namespace

void WritePointExport(TestSession &s, const std::string &path, const TExportOptions &o) {
  TExportFile file(path);
  const std::string q = QuoteOf(o);
  ForEachStudentById(s, [&](int64_t id) {
    std::string line = q + ExportIdText(s, id, o.LeadingZeros) + q;
    for (int n = 1; n <= s.RelevantQuestions; ++n) line += "," + q + PointField(s, n) + q;
    file.WriteLine(line);
  });
  file.Close();
}
