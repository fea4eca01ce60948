// CTAPIV text: never quoted. ID, name and score (plain number text), then per
// question the answer's first character (blank when empty, "-" kept) only
// where it differs from the key: correct answers leave empty fields.
#include "TestSession.h"
#include "uExportFile.h"
#include "uScoring.h"
#include "uTextExports.h"

namespace {
std::string AnswerField(const TestSession &s, int q) {
  std::string answer = StudentAnswer(s, q);
  std::string a = answer.empty() ? " " : answer.substr(0, 1);
  return a == KeyAnswer(s, q) ? "" : a;
}
} // namespace

void WriteCtapivTextExport(TestSession &s, const std::string &path, const TExportOptions &o) {
  TExportFile file(path);
  ForEachStudentById(s, [&](int64_t id) {
    std::string line =
        ExportIdText(s, id, o.LeadingZeros) + "," + s.StudentName(id) + "," + PlainNumberText(RecordScore(s));
    for (int n = 1; n <= s.RelevantQuestions; ++n) line += "," + AnswerField(s, n);
    file.WriteLine(line);
  });
  file.Close();
}
