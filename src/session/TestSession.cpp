/*
 * Holds the state of one wizard run: the master and student tables, groups, names, doubts, sheet
 * sources and corrections, kept in step with each other. The constructor ties every post, scroll
 * and delete of kbmData to Rescore and empties Corrections when kbmData is closed or emptied. Any
 * change to kbmQGroups drops the cached question groups, so QuestionGroups rebuilds them on its
 * next call. BuildSessionTables rebuilds both answer tables for n questions and discards all
 * doubts and sheet sources.
 */
#include "TestSession.h"

#include "Padding.h"
#include "TextCase.h"
#include "TextNumbers.h"
#include "uAnswerLabels.h"
#include "uScoring.h"

#include <filesystem>
#include <set>

namespace {
// A start past the end gives 0; a count running past the end takes what is left, and text that is
// not a number also gives 0.
int PartValue(const std::string &text, size_t from, size_t count) {
  if (from >= text.size()) return 0;
  return static_cast<int>(TextToInt64(text.substr(from, count), 0));
}
} // namespace

TestSession::TestSession(IPrompts &prompts, ISound &sound) : FNoted(prompts), FPrompts(FNoted), FSound(sound) {
  CreateTableFields();
  // Every post, scroll and delete of the student table rescores the record in view.
  kbmData.OnAfterPost([this] { Rescore(); });
  kbmData.OnAfterScroll([this] { Rescore(); });
  kbmData.OnAfterDelete([this] { Rescore(); });
  // Corrections belong to the records: emptied records take theirs along.
  kbmData.OnAfterChange([this] {
    if (!kbmData.Active() || kbmData.IsEmpty()) Corrections.Clear();
  });
  kbmQGroups.OnAfterChange([this] { FQuestionGroups.reset(); });
}

const TQuestionGroups &TestSession::QuestionGroups() const {
  if (!FQuestionGroups) FQuestionGroups.emplace(kbmQGroups);
  return *FQuestionGroups;
}

void TestSession::CreateTableFields() {
  kbmError.AddField("QNo", TFieldType::Integer);
  kbmError.AddField("Val", TFieldType::Text, 1);
  kbmError.AddField("RghtVal", TFieldType::Text, 1);
  kbmError.AddField("dColor", TFieldType::Integer);
  kbmError.Open();
  kbmNames.AddField("ID", TFieldType::Text, 20);
  kbmNames.AddField("Name", TFieldType::Text, 40);
  kbmNames.SetIndexField("ID"); // idxByID
  kbmNames.Open();
  kbmGroups.AddField("GGroupNo", TFieldType::Integer);
  kbmGroups.AddField("GGroupDesc", TFieldType::Text, 60);
  kbmGroups.Open();
  kbmQGroups.AddField("QQuestionNo", TFieldType::Integer);
  kbmQGroups.AddField("QGroups", TFieldType::Text, 1500);
  kbmQGroups.Open();
}

void TestSession::SetFormNumber(const std::string &text) {
  FormNumber = text;
  std::string t = Trim(text);
  // A trimmed form number of five or more characters has a three-digit question count, otherwise
  // two digits, followed by two ID digits: "20009" gives 200 questions and 9 ID digits, "5009"
  // gives 50 and 9, and both give 118 − 18 = 100 answers per line.
  bool longForm = t.size() >= 5;
  FormQuestionQty = PartValue(t, 0, longForm ? 3 : 2);
  IdDigits = PartValue(t, longForm ? 3 : 2, 2);
  AnswersPerLine = 118 - 2 * IdDigits;
  // The relevant-questions edit is reset to the form's full question count.
  RelevantQuestionsText = std::to_string(FormQuestionQty);
}

void TestSession::SetDisplayDecimals(int decimals) { DisplayDecimals = decimals; }

void TestSession::SetLabelsFromStore(const std::string &odd, const std::string &even) {
  OddLbls = NormaliseLabels(odd);
  EvenLbls = NormaliseLabels(even);
}

void TestSession::DecideSounds(const std::string &programFolder) {
  GoodSoundFile = programFolder + "/GoodScan.wav";
  BadSoundFile = programFolder + "/BadScan.wav";
  std::error_code ec;
  // The error_code overload never throws; a failed check counts as a missing file.
  if (!std::filesystem::exists(GoodSoundFile, ec) || !std::filesystem::exists(BadSoundFile, ec)) SoundOn = false;
}

void TestSession::ForgetStudentSheets() {
  SheetSources.clear();
  // Only student doubts go; the master's doubts stay with the master.
  std::erase_if(Doubts, [](const TMarkDoubt &d) { return !d.Master; });
}

void TestSession::ForgetSheetsOfGoneRecords() {
  std::set<int64_t> ids;
  if (kbmData.Active()) {
    const int field = kbmData.FieldIndex("IDNo");
    for (int r = 0; r < kbmData.RecordCount(); ++r)
      ids.insert(TextToInt64(TMemTable::ValueText(kbmData.ValueAt(r, field)), 0));
  }
  // SheetSources is keyed by student ID; a record whose IDNo is not a number counts as ID 0.
  std::erase_if(SheetSources, [&ids](const auto &source) { return !ids.count(source.first); });
  // Doubts of refused sheets belong to no record and are kept.
  std::erase_if(Doubts, [&ids](const TMarkDoubt &d) { return !d.Master && !d.Refused && !ids.count(d.StudentId); });
}

// The master gets RecNo plus Q, P and S fields per question; the student table gets RecNo, IDNo
// and Q and P per question.
void TestSession::BuildSessionTables(int n) {
  RelevantQuestions = n;
  SheetSources.clear();
  Doubts.clear();
  kbmMaster.Close();
  kbmMaster.ClearFields();
  kbmMaster.AddField("RecNo", TFieldType::Integer);
  for (int q = 1; q <= n; ++q) {
    kbmMaster.AddField("Q" + std::to_string(q), TFieldType::Text, 1);
    kbmMaster.AddField("P" + std::to_string(q), TFieldType::Text, 10);
    kbmMaster.AddField("S" + std::to_string(q), TFieldType::Text, 6);
  }
  kbmMaster.Open();
  kbmData.Close();
  kbmData.ClearFields();
  kbmData.AddField("RecNo", TFieldType::Integer);
  kbmData.AddField("IDNo", TFieldType::LargeInt);
  for (int q = 1; q <= n; ++q) {
    kbmData.AddField("Q" + std::to_string(q), TFieldType::Text, 1);
    kbmData.AddField("P" + std::to_string(q), TFieldType::Text, 10);
  }
  // The IDNo index keeps the records in ID order, which the halving in LocateStudent depends on.
  kbmData.SetIndexField("IDNo");
  kbmData.Open();
  // Profile groups are loaded only when a loaded profile has the same question count and a loader
  // is set; otherwise every question falls into one default group.
  if (ProfileLoaded && ProfileQuestionCount == n && LoadProfileGroups)
    LoadProfileGroups(*this);
  else
    FillDefaultGroups();
}

void TestSession::FillDefaultGroups() {
  kbmGroups.EmptyTable();
  kbmGroups.Append();
  kbmGroups.SetInteger("GGroupNo", 1);
  kbmGroups.SetString("GGroupDesc", "Overall Group");
  kbmGroups.Post();
  kbmQGroups.EmptyTable();
  for (int q = 1; q <= RelevantQuestions; ++q) {
    kbmQGroups.Append();
    kbmQGroups.SetInteger("QQuestionNo", q);
    // Each question's group list holds just group 1.
    kbmQGroups.SetString("QGroups", "(1)");
    kbmQGroups.Post();
  }
  kbmGroups.First();
  kbmQGroups.First();
}

void TestSession::InitPointValues() { SetAllPoints("1"); }

void TestSession::SetAllPoints(const std::string &text) {
  // The text is passed through a number, so anything that is not a number sets every point value
  // to 0.
  std::string points = FloatToText(TextToFloat(text, 0));
  // The master holds a single record with RecNo 1: it is created when missing, otherwise the first
  // record is edited.
  if (kbmMaster.IsEmpty()) {
    kbmMaster.Append();
    kbmMaster.SetInteger("RecNo", 1);
  } else {
    kbmMaster.First();
    kbmMaster.Edit();
  }
  for (int q = 1; q <= RelevantQuestions; ++q) kbmMaster.SetString("P" + std::to_string(q), points);
  kbmMaster.Post();
}

double TestSession::SumOfPointValues() const { return PossiblePoints(*this, 1); }

bool TestSession::LocateStudent(int64_t id) {
  // The walk must neither rescore every record it passes nor show it moving.
  struct TRestore {
    TestSession &S;
    ~TRestore() {
      S.RescoringSuspended = false;
      if (S.Events.GridsVisible) S.Events.GridsVisible(true);
    }
  } restore{*this};
  RescoringSuspended = true;
  if (Events.GridsVisible) Events.GridsVisible(false);
  if (!kbmData.Active()) return false;
  // The records stay sorted by ID: the first record of the ID is found by
  // halving, so a sheet costs the same in a class of 30 or of 3,000.
  const int field = kbmData.FieldIndex("IDNo");
  const auto idAt = [&](int position) {
    const TFieldValue &v = kbmData.ValueAt(position, field);
    const int64_t *n = std::get_if<int64_t>(&v);
    // A lower-bound search: for IDs 3, 5, 5, 9 and id 5, the middles 2, 1 and 0 narrow the range
    // to position 1, the first record of that ID.
    return n ? *n : INT64_MIN; // a record without an ID sorts first
  };
  int low = 0, high = kbmData.RecordCount();
  while (low < high) {
    const int middle = low + (high - low) / 2;
    if (idAt(middle) < id)
      low = middle + 1;
    else
      high = middle;
  }
  // When the ID is not found the current record stays where it was, but it is still rescored.
  const bool found = low < kbmData.RecordCount() && idAt(low) == id;
  if (found) kbmData.MoveTo(low);
  // Suspension ends before this explicit Rescore; the destructor's own reset later changes
  // nothing.
  RescoringSuspended = false;
  Rescore(); // the error list follows the record now current
  return found;
}

// For example, ID 42 with 5 ID digits gives "00042".
std::string TestSession::IdText(int64_t id) const { return PadLeft(std::to_string(id), IdDigits, '0'); }

std::string TestSession::StudentName(int64_t id) const {
  const int row = NameRow(id);
  return row < 0 ? "" : kbmNames.StringAt(row, "Name");
}

bool TestSession::InNamesFile(int64_t id) const { return NameRow(id) >= 0; }

// Names rows are matched by the padded ID text, so the lookup compares texts, not numbers.
int TestSession::NameRow(int64_t id) const {
  if (!UseNamesFile || !kbmNames.Active()) return -1;
  const std::string key = IdText(id);
  const int idField = kbmNames.FieldIndex("ID");
  auto idAt = [&](int i) { return TMemTable::ValueText(kbmNames.ValueAt(i, idField)); };
  // Without the ID index a linear walk returns the first matching row.
  if (!SameText(kbmNames.IndexField(), "ID")) {
    for (int i = 0; i < kbmNames.RecordCount(); ++i)
      if (idAt(i) == key) return i;
    return -1;
  }
  // The table is in ID order: halving finds the first row of the ID, where
  // a walk per student and group made reports over a school's names crawl.
  int from = 0, to = kbmNames.RecordCount();
  while (from < to) {
    const int mid = from + (to - from) / 2;
    if (idAt(mid) < key)
      from = mid + 1;
    else
      to = mid;
  }
  // The search stops at the first row not below the key; it is the answer only when its ID equals
  // the key.
  return from < kbmNames.RecordCount() && idAt(from) == key ? from : -1;
}
