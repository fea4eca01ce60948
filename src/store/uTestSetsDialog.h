#pragma once
// The logic of the test sets dialog (TfrmTstSets): the saved sets of type
// TEST, saving the wizard's records under a name, deleting, .tsf files, and
// loading a set into the records (Replace or Append). The window copies the
// name edit in, calls a handler and shows the state out.
#include "uProfilesDialog.h"
#include "uTestSetStore.h"

#include <functional>
#include <memory>
#include <string>

class TDbConnection;
class TDbLiveQuery;
class TMemTable;
class IPrompts;

// What the wizard hands the dialog.
struct TTestSetsInput {
  TDbConnection &Db;
  int Questions = 0; // n
  TMemTable &Data;   // kbmData
  std::string TestName, TestID;
  int64_t ProfileNo = 0; // PFNo of the profile list's current row, 0 when it is empty
  TDbDate Today;
  int IdDigits = 0;                    // the form's; a set with wider IDs is refused (0: unchecked)
  TCorrections *Corrections = nullptr; // the session's: saved with the records and loaded with them
};

struct TProgressBars {
  bool Visible = false;     // both bars and both labels while saving
  bool RecordsOnly = false; // writing a file shows the records bar only
  int Records = 0, RecordsMax = 0, Question = 0, QuestionsMax = 0;
};

class TTestSetsDialog {
public:
  TTestSetsDialog(TTestSetsInput input, IPrompts &prompts);
  ~TTestSetsDialog();

  TDbLiveQuery &List() { return *FList; }
  IPrompts &Prompts() { return FPrompts; }

  // --- shown state ---
  bool SaveEnabled = false, DeleteEnabled = false, ReplaceEnabled = false, AppendEnabled = false;
  std::string NameText;
  TDialogResult Result = TDialogResult::None;
  int ListChanged = 0;
  int Loaded = 0; // records added to the wizard's table
  TProgressBars Progress;
  std::function<void()> Repaint; // the bars are repainted after every step

  // --- handlers ---
  void Show();
  void NameChanged(const std::string &text);
  void RowClicked(int row);
  void SaveClicked();
  void DeleteClicked();
  void SaveSelectedToFile();
  void LoadFromFile();
  void ReplaceClicked();
  void AppendClicked();
  void CancelClicked();

private:
  struct THideBars; // hides the bars again, also when a step failed
  bool QuestionCountAccepted();
  void RequireSelectedSet(); // throws EUserError when it has gone
  void LoadSelected();
  void ListRead();
  void Paint();
  TTestSetsInput FIn;
  IPrompts &FPrompts;
  std::unique_ptr<TDbLiveQuery> FList;
  std::string FLastSaveFile;
};
