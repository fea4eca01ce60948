// Individual test: always quoted. ID, name and score (plain number text),
// then per question the answer's first character (blank for an empty or
// blank answer), followed by the key's answer when they differ.
#include "TestSession.h"
#include "uExportFile.h"
#include "uScoring.h"
#include "uTextExports.h"

namespace {
std::string AnswerField(const TestSession &s, int q) {
  std::string answer = StudentAnswer(s, q);
  std::string a = answer.empty() || answer[0] == '-' ? " " : answer.substr(0, 1);
  std::string key = KeyAnswer(s, q);
  return a == key ? a : a + key;
}
} // namespace

void WriteIndividualTestExport(TestSession &s, const std::string &path, const TExportOptions &o) {
  TExportFile file(path);
  const std::string q = "\"";
  ForEachStudentById(s, [&](int64_t id) {
    std::string line = q + ExportIdText(s, id, o.LeadingZeros) + q + "," + q + s.StudentName(id) + q + "," + q +
                       PlainNumberText(RecordScore(s)) + q;
    for (int n = 1; n <= s.RelevantQuestions; ++n) line += "," + q + AnswerField(s, n) + q;
    file.WriteLine(line);
  });
  file.Close();
}
