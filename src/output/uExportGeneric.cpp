// Generic (also GradeSpeed): ID TAB score, each optionally quoted.
#include "TestSession.h"
#include "uExportFile.h"
#include "uScoring.h"
#include "uTextExports.h"

void WriteGenericExport(TestSession &s, const std::string &path, const TExportOptions &o) {
  TExportFile file(path);
  const std::string q = QuoteOf(o);
  ForEachStudentById(s, [&](int64_t id) {
    file.WriteLine(q + ExportIdText(s, id, o.LeadingZeros) + q + "\t" + q + ScoreText(s, RecordScore(s)) + q);
  });
  file.Close();
}
