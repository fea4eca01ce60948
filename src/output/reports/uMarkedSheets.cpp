/*
 * Gathers from the session, on the calling thread, everything each marked page needs. It then
 * draws the pages in order while a TReadAhead pool prepares the pictures of later pages.
 * GatherClass builds one header per student and one job per sheet image, or a single job without
 * an image, and each job points at its student by index. DrawMarkedSheets walks the jobs in order,
 * reports each change of student through onStudent, and takes the prepared picture for each page.
 * The workers read only the gathered TClass and the reading settings.
 */
#include "uMarkedSheets.h"

#include "EUserError.h"
#include "ReportFiles.h"
#include "TestSession.h"
#include "TextEncoding.h"
#include "uExportRecords.h"
#include "uMarkedSheetPage.h"
#include "uReadAhead.h"
#include "uReportHeader.h"
#include "uScoreReports.h"
#include "uScoring.h"
#include "uSheetPlan.h"

#include <memory>

namespace {
// A page to draw: whose it is and the sheet image it shows.
struct TMarkedJob {
  // An index into both Students and Headers, which GatherClass fills in step.
  size_t Student = 0;
  std::string File;
  TMarkedSheet Sheet;
};

struct TClass {
  std::vector<TMarkedStudent> Students;
  std::vector<std::string> Headers;
  std::vector<TMarkedJob> Jobs;
};

// The bubble labels alternate: odd questions use OddLbls and even ones EvenLbls.
TMarkedQuestion QuestionOf(const TestSession &s, int q) {
  return {StudentAnswer(s, q), KeyAnswer(s, q), q % 2 ? s.OddLbls : s.EvenLbls};
}

// The sheets of the current record, each with the questions it carried (up
// to the next sheet's first question, at most a sheet's worth).
void AddSheets(const TestSession &s, int64_t id, size_t student, std::vector<TMarkedJob> &jobs) {
  // A student with no recorded sheet still gets one job with an empty file name, so their page
  // appears with the "not found" line.
  auto found = s.SheetSources.find(id);
  if (found == s.SheetSources.end() || found->second.empty()) {
    jobs.push_back({student, "", {}});
    return;
  }
  const auto &sources = found->second;
  for (size_t i = 0; i < sources.size(); ++i) {
    TMarkedJob job{student, sources[i].File, {s.IdDigits, sources[i].FirstQuestion, {}, s.AMThreshold}};
    // Suppose sheets start at questions 1 and 41 and a page holds 50. The first sheet then takes
    // 1–40, cut at the next sheet's start, and the last takes 41 up to the smaller of 90 and
    // RelevantQuestions.
    int last = std::min(s.RelevantQuestions, sources[i].FirstQuestion + QuestionsPerPage(s.IdDigits) - 1);
    if (i + 1 < sources.size()) last = std::min(last, sources[i + 1].FirstQuestion - 1);
    for (int q = sources[i].FirstQuestion; q <= last; ++q) job.Sheet.Questions.push_back(QuestionOf(s, q));
    jobs.push_back(std::move(job));
  }
}

std::string HeaderLine(const TestSession &s, const TMarkedStudent &who, double possible) {
  const double score = RecordScore(s);
  const int d = s.DisplayDecimals;
  // Without a name, the name and its spacing are left out and the line starts with the ID.
  std::string line = who.Name.empty() ? "" : who.Name + "     ";
  line += "ID " + who.IdText + "     " + FormatScoreNumber(score, d) + "/" + FormatScoreNumber(possible, d) + "     " +
          FormatScoreNumber(ScorePercent(score, possible, d), d) + "%";
  if (!s.TestName.empty()) line += "     " + Utf8OrWindows1252(s.TestName);
  return line + "     " + ReportDateText(s.Date);
}

// Everything the pages need from the session, read on this thread before
// the workers start: they never touch the session.
TClass GatherClass(TestSession &s, const TMarkedSheetOptions &o) {
  TClass c;
  // Group 1, the whole test: the header shows the whole-test score over these points.
  const double possible = PossiblePoints(s, 1);
  // AddSheets runs before the push, so c.Students.size() is the index the new student is about to
  // take.
  ForEachStudentById(s, [&](int64_t id) {
    TMarkedStudent who{id, ExportIdText(s, id, o.LeadingZeros), Utf8OrWindows1252(s.StudentName(id))};
    c.Headers.push_back(HeaderLine(s, who, possible));
    AddSheets(s, id, c.Students.size(), c.Jobs);
    c.Students.push_back(std::move(who));
  });
  return c;
}

TSheetReading ReadingOf(const TestSession &s) {
  TSheetReading r;
  r.AMThreshold = s.AMThreshold;
  r.RMThreshold = s.RMThreshold;
  r.PageWidth = s.PageWidth;
  return r;
}

// Control characters, DEL and the characters Windows forbids in file names.
bool Unsafe(unsigned char c) {
  return c < 0x20 || c == 0x7F || std::string("/\\:*?\"<>|").find(static_cast<char>(c)) != std::string::npos;
}
} // namespace

void DrawMarkedSheets(TestSession &s, const TMarkedSheetOptions &o, TReportDoc &doc,
                      const std::function<void(const TMarkedStudent &)> &onStudent) {
  if (!s.kbmData.Active() || s.kbmData.IsEmpty()) throw EUserError(kNoStudentsToReport);
  doc.Title = kMarkedSheetsTitle;
  const TClass c = GatherClass(s, o);
  const TSheetReading reading = ReadingOf(s);
  // Zero or a negative count falls back to DefaultScoringJobs.
  const int workers = o.Jobs > 0 ? o.Jobs : DefaultScoringJobs();
  // The lambda captures c and reading by reference; both are declared before ahead and so outlive
  // it.
  TReadAhead<TMarkedPicture> ahead(
      c.Jobs.size(), [&](size_t i, int) { return PrepareMarkedPicture(c.Jobs[i].File, c.Jobs[i].Sheet, reading); },
      workers);
  for (size_t i = 0; i < c.Jobs.size(); ++i) {
    const size_t student = c.Jobs[i].Student;
    // This fires only for the first job and at each change of student; doc.Finish first hands on
    // the pages drawn so far, so a sink can close the previous student's file.
    if (onStudent && (i == 0 || c.Jobs[i - 1].Student != student)) {
      doc.Finish();
      onStudent(c.Students[student]);
    }
    // Pages are taken strictly in job order, which keeps each student's pages together.
    const TMarkedPicture picture = ahead.Take(i);
    DrawMarkedPage(doc.NewPage(), doc.PaperWidth(), doc.PaperHeight(), c.Headers[student], picture);
  }
}

TReportMaker MarkedSheetsMaker(TestSession &s, const TMarkedSheetOptions &o) {
  // o is copied but s is captured by reference, so the session must outlive the maker.
  return TReportMaker([&s, o](TReportDoc &doc) { DrawMarkedSheets(s, o, doc); });
}

std::string MarkedSheetFileName(const TMarkedStudent &student) {
  std::string name = student.IdText + (student.Name.empty() ? "" : " - " + student.Name);
  // Bytes are tested one at a time; UTF-8 bytes of a name are 0x80 or above and are kept.
  for (char &c : name)
    if (Unsafe(static_cast<unsigned char>(c))) c = '_';
  return name + ".pdf";
}
