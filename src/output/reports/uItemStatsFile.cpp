/*
 * Turns item statistics into tab-separated lines. Each question gets its number, key, six figures,
 * eight answer shares and flags. After a blank line come the class size and the test figures, and
 * WriteItemStatsFile hands the lines to TExportFile one at a time.
 */
#include "uItemStatsFile.h"

#include "TextNumbers.h"
#include "uExportFile.h"

std::string StatText(const TStatValue &v) { return v ? FormatGeneral(*v, 10) : ""; }

std::vector<std::string> ItemStatsLines(const TItemStatistics &st) {
  std::vector<std::string> lines{kItemStatsHeading};
  for (const TItemStat &i : st.Items) {
    std::string line = std::to_string(i.Question) + "\t" + i.Key;
    // AlphaIfDeleted and MeanRest are not written, which keeps the line in step with
    // kItemStatsHeading.
    for (const TStatValue *v : {&i.Facility, &i.SD, &i.Discrimination, &i.PointBiserial, &i.UpperLower, &i.Efficiency})
      line += "\t" + StatText(*v);
    // Shares are written as fractions of the class (0.25, not 25%), in Pos1–Pos6, Blank, Ambiguous
    // order.
    for (const TStatValue &share : i.Share) line += "\t" + StatText(share);
    lines.push_back(line + "\t" + FlagsText(i));
  }
  lines.push_back("");
  const TTestStat &t = st.Test;
  lines.push_back("Students\t" + std::to_string(t.Students));
  lines.push_back("Questions\t" + std::to_string(t.Questions));
  const std::pair<const char *, const TStatValue *> figures[] = {
      {"Mean", &t.Mean},         {"SD", &t.SD},       {"Median", &t.Median},
      {"Min", &t.Min},           {"Max", &t.Max},     {"Skewness", &t.Skewness},
      {"Kurtosis", &t.Kurtosis}, {"Alpha", &t.Alpha}, {"SEM", &t.SEM}};
  // A figure without a value leaves a line with only its name and a tab.
  for (const auto &[name, value] : figures) lines.push_back(std::string(name) + "\t" + StatText(*value));
  return lines;
}

void WriteItemStatsFile(const std::string &path, const TItemStatistics &st) {
  TExportFile file(path);
  for (const auto &line : ItemStatsLines(st)) file.WriteLine(line);
  file.Close();
}
