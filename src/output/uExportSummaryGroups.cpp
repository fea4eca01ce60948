// Summary with groups: one line per student — ID TAB name, then score TAB
// percentage "%" for the whole test and for every further group in table
// order. Never quoted.
#include "TestSession.h"
#include "uExportFile.h"
#include "uScoring.h"
#include "uTextExports.h"

#include <vector>

void WriteSummaryGroupsExport(TestSession &s, const std::string &path, const TExportOptions &o) {
  std::vector<int> groups{1};
  for (int g : GroupNumbers(s))
    if (g != 1) groups.push_back(g);
  std::vector<double> possible;
  for (int g : groups) possible.push_back(PossiblePoints(s, g));
  TExportFile file(path);
  ForEachStudentById(s, [&](int64_t id) {
    std::string line = ExportIdText(s, id, o.LeadingZeros) + "\t" + s.StudentName(id);
    for (size_t i = 0; i < groups.size(); ++i) {
      double score = RecordScore(s, groups[i]);
      line += "\t" + ScoreText(s, score) + "\t" + PercentText(s, score, possible[i]) + "%";
    }
    file.WriteLine(line);
  });
  file.Close();
}
