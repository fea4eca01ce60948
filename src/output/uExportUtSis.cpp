// UT SIS: a fixed-width line of 51 characters — the ID in columns 1-10, 36
// blanks, the score in columns 47-51. Quotes count towards the widths, so a
// long ID or score loses its closing quote rather than the line its width.
#include "Padding.h"
#include "TestSession.h"
#include "uExportFile.h"
#include "uScoring.h"
#include "uTextExports.h"

void WriteUtSisExport(TestSession &s, const std::string &path, const TExportOptions &o) {
  TExportFile file(path);
  const std::string q = QuoteOf(o);
  ForEachStudentById(s, [&](int64_t id) {
    std::string idField = PadRight(q + ExportIdText(s, id, o.LeadingZeros) + q, 10, ' ');
    std::string scoreField = PadRight(q + ScoreText(s, RecordScore(s)) + q, 5, ' ');
    file.WriteLine(idField + std::string(36, ' ') + scoreField);
  });
  file.Close();
}
