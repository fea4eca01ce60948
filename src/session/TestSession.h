#pragma once
// TestSession: everything one run of the test wizard works on — the test's
// configuration, the answer key with points and penalties, the student
// records, the error list of the record in view, groups and names — with the
// ingestion of scan lines and the scoring. No window code: the wizard binds
// its controls to it and listens to TSessionEvents.
#include "IPrompts.h"
#include "ISound.h"
#include "TMemTable.h"
#include "TNotedPrompts.h"
#include "uCorrections.h"
#include "uDoubtRules.h"
#include "uMarkDoubts.h"
#include "uQuestionGroups.h"
#include "uSheetRunMessages.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

// What the pages show in answer to ingestion and scoring. Every member may be
// left empty (headless runs).
struct TSessionEvents {
  std::function<void()> MasterArrived;         // Scan Master: grid shown, Next enabled, heading
  std::function<void()> FirstStudentRecord;    // Scan Tests: grids, "Errors" and score label shown
  std::function<void()> ClearStudentSelection; // row selection of the student grid cleared
  std::function<void()> SelectCurrentStudent;  // row of the current record selected
  std::function<void()> StudentLabelChanged;   // student label refreshed
  std::function<void(const std::string &)> ScoreLabelChanged;
  std::function<void(bool)> GridsVisible; // hidden while LocateStudent walks
};

// A sheet image a student record was read from, and the record's question
// its first answer position went to.
struct TSheetSource {
  std::string File;
  int FirstQuestion = 1;
};

inline const std::string kMasterArrivedHeading = "Check for correct values then click on \"Next\"";

class TestSession {
public:
  TestSession(IPrompts &prompts, ISound &sound);
  TestSession(const TestSession &) = delete;
  TestSession &operator=(const TestSession &) = delete;

  // --- configuration ---
  std::string TestName, TestID;
  std::string Date; // ISO date text; today when the wizard opens
  std::string FormNumber;
  int FormQuestionQty = 0;
  int IdDigits = 0;
  int AnswersPerLine = 118;
  std::string RelevantQuestionsText; // the "Number of Relevant Questions" edit
  int RelevantQuestions = 0;         // n, fixed when the Configuration page is left
  int DisplayDecimals = 1;           // 1..4; general number format for 1, fixed otherwise
  std::string OddLbls = "ABCDEF", EvenLbls = "ABCDEF";
  bool SoundOn = true;
  std::string GoodSoundFile, BadSoundFile;
  bool PrintOnScan = false;
  std::string PrintTo;
  double PossiblePointsTotal = 0;
  int RecordCounter = 0;
  double AMThreshold = 22.0, RMThreshold = 70.0, PageWidth = 8.5;
  bool ProfileLoaded = false;
  int ProfileQuestionCount = 0; // relevant question count of the loaded profile
  bool RescoringSuspended = false;
  bool TraceMode = false; // first argument "TRACE": the trace text is kept
  std::string TraceText;
  bool RawBitmaskMode = false; // first argument "GREEN"
  bool UseNamesFile = false;   // both "Use student names file" checkboxes
  std::string ScoreLabel;
  bool ScoreLabelVisible = false;

  // --- tables ---
  TMemTable kbmData{"kbmData"}, kbmMaster{"kbmMaster"}, kbmError{"kbmError"};
  TMemTable kbmNames{"kbmNames"}, kbmGroups{"kbmGroups"}, kbmQGroups{"kbmQGroups"};

  TSessionEvents Events;
  // Doubtful readings of the sheets taken in, in the order they were read.
  TMarkDoubts Doubts;
  // The sheet image files each student record was read from, in the order
  // taken in (a long test has several sheets per student); only sheets whose
  // answers went into the record.
  std::map<int64_t, std::vector<TSheetSource>> SheetSources;
  // The teacher's corrections of answers and IDs, kept with the records
  // (emptied with them), saved with a test set.
  TCorrections Corrections;
  std::string CorrectionUser; // the account named in corrections; empty: the one the program runs under
  // How close a call must be for a reading to join Doubts.
  TDoubtRules DoubtRules;
  // Raised when a scanned record holds a value for every relevant question.
  std::vector<std::function<void(TestSession &)>> RecordCompleted;
  // Loads a loaded profile's groups when its question count matches (profiles).
  std::function<void(TestSession &)> LoadProfileGroups;

  IPrompts &Prompts() { return FPrompts; }
  // While a run over many sheets reads one of them, its messages end with a
  // line naming the sheet ("" when none).
  void SetSheetNote(const std::string &note) { FNoted.Note = note; }
  const std::string &SheetNote() const { return FNoted.Note; }
  // A run over several sheets gathers the messages about its sheets that
  // would repeat (ShowSheetMessage) and shows them when it ends.
  void BeginSheetRun() { FRunMessages.Begin(); }
  void EndSheetRun();
  // A message about the sheet being read: shown at once, or during a run
  // gathered for its end.
  void ShowSheetMessage(const std::string &text, TMsgKind kind);

  // --- configuration rules ---
  void SetFormNumber(const std::string &text);
  void SetDisplayDecimals(int decimals);
  bool FixedNumberFormat() const { return DisplayDecimals >= 2 && DisplayDecimals <= 4; }
  void SetLabelsFromStore(const std::string &odd, const std::string &even); // normalised
  // Sounds are switched off for the session when either file is missing.
  void DecideSounds(const std::string &programFolder);

  // --- tables ---
  void BuildSessionTables(int n);
  // The doubts and sheet images of student sheets go with the records they
  // belong to: all of them when the records are emptied, those of records
  // gone after a test set replaced or changed them.
  void ForgetStudentSheets();
  void ForgetSheetsOfGoneRecords();
  void FillDefaultGroups();
  // Every Pq of the master becomes "1" (the Point Values page is built).
  void InitPointValues();
  // "Set All": every Pq becomes the number of the text (0 when not a number).
  void SetAllPoints(const std::string &text);
  double SumOfPointValues() const;
  bool LocateStudent(int64_t id);
  std::string StudentName(int64_t id) const;
  // The names file is in use and holds a line for this ID.
  bool InNamesFile(int64_t id) const;
  std::string IdText(int64_t id) const; // PadLeft of the decimal ID to d with "0"

  // --- ingestion ---
  void IngestMasterLine(const std::string &line);
  void IngestStudentLine(const std::string &line);
  // The same for a sheet whose readings were judged: the doubtful ones join
  // Doubts, numbered as the master or the record takes them, also when the
  // sheet's ID refuses it. The image it was read from (PageFile) is kept in
  // SheetSources.
  void IngestMasterLine(const std::string &line, const TJudgedSheet &sheet);
  void IngestStudentLine(const std::string &line, const TJudgedSheet &sheet);
  void PlayScanSound(bool good);
  // Empties every answer of the master ("Clear Values").
  void ClearMasterValues();

  // --- scoring ---
  void Rescore();
  // The groups' questions as kbmQGroups holds them now (read again after
  // any change of that table).
  const TQuestionGroups &QuestionGroups() const;

private:
  int LeadingFilled(const TMemTable &t) const;
  int NameRow(int64_t id) const; // the names table's row of the ID, -1 when none or not in use
  struct TDoubtTarget {
    bool Master = false, Refused = false;
    int64_t Id = 0;
    int Start = 0; // questions of the record before this sheet's first
  };
  void KeepDoubts(const TJudgedSheet &sheet, const std::vector<std::string> &codes, const TDoubtTarget &target);
  void KeepIdDoubt(const TJudgedSheet &sheet, const TDoubtTarget &target);
  bool WriteAnswers(TMemTable &t, const std::vector<std::string> &codes, int start);
  bool AllFilled(const TMemTable &t) const;
  std::string AnswerValue(const std::string &code, int q) const;
  void SetScoreLabel(const std::string &text);
  void CreateTableFields();
  template <typename F> static void Raise(const F &fn) {
    if (fn) fn();
  }

  TNotedPrompts FNoted;
  IPrompts &FPrompts; // FNoted
  TSheetRunMessages FRunMessages;
  ISound &FSound;
  mutable std::optional<TQuestionGroups> FQuestionGroups;
};
