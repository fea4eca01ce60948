// Detailed: the ID, then every answer as stored, tab-separated.
#include "TestSession.h"
#include "uExportFile.h"
#include "uTextExports.h"

void WriteDetailedExport(TestSession &s, const std::string &path, const TExportOptions &o) {
  TExportFile file(path);
  const std::string q = QuoteOf(o);
  ForEachStudentById(s, [&](int64_t id) {
    std::string line = q + ExportIdText(s, id, o.LeadingZeros) + q;
    // Answers go out unchanged, so an empty answer gives an empty field, or "" when quoted; every
    // line has RelevantQuestions plus one fields.
    for (int n = 1; n <= s.RelevantQuestions; ++n) line += "\t" + q + StudentAnswer(s, n) + q;
    file.WriteLine(line);
  });
  file.Close();
}
