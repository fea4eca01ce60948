// GradeQuick: the quoted ID in a field of 9 characters, the score right after it.
#include "Padding.h"
#include "TestSession.h"
#include "uExportFile.h"
#include "uScoring.h"
#include "uTextExports.h"

void WriteGradeQuickExport(TestSession &s, const std::string &path, const TExportOptions &o) {
  TExportFile file(path);
  const std::string q = QuoteOf(o);
  ForEachStudentById(s, [&](int64_t id) {
    std::string idField = PadRight(q + ExportIdText(s, id, o.LeadingZeros) + q, 9, ' ');
    file.WriteLine(idField + q + ScoreText(s, RecordScore(s)) + q);
  });
  file.Close();
}
