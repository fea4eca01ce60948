// Summary: one file per group, each line ID TAB name TAB group score TAB group
// percentage "%". Group 1 goes to the chosen file, every other group to its
// "_Grp-" file beside it. Never quoted.
#include "TestSession.h"
#include "uExportFile.h"
#include "uExportNames.h"
#include "uScoring.h"
#include "uTextExports.h"

namespace {
void WriteGroupFile(TestSession &s, const std::string &path, int group, const TExportOptions &o) {
  TExportFile file(path);
  const double possible = PossiblePoints(s, group);
  ForEachStudentById(s, [&](int64_t id) {
    double score = RecordScore(s, group);
    file.WriteLine(ExportIdText(s, id, o.LeadingZeros) + "\t" + s.StudentName(id) + "\t" + ScoreText(s, score) + "\t" +
                   PercentText(s, score, possible) + "%");
  });
  file.Close();
}
} // namespace

void WriteSummaryExport(TestSession &s, const std::string &path, const TExportOptions &o) {
  for (int group : GroupNumbers(s)) WriteGroupFile(s, group == 1 ? path : GroupExportPath(path, group), group, o);
}
