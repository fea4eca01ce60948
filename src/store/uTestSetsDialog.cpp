/*
 * Carries the test sets dialog's handlers. Each one reads or changes the listed sets through
 * FList, a live query on the wizard's database. It leaves its outcome in the public state (enable
 * flags, NameText, ListChanged, Progress, Result, Loaded) for the window to show.
 * RequireSelectedSet runs before Replace, Append, writing a file and replacing a same-named set;
 * it throws EUserError when the set has gone or its IDs are too wide. Long steps fill Progress and
 * repaint through Repaint, and a THideBars guard clears the bars even when the step throws.
 */
#include "uTestSetsDialog.h"

#include "EUserError.h"
#include "IPrompts.h"
#include "TDbLiveQuery.h"
#include "TMemTable.h"
#include "TextCase.h"
#include "uDatabaseStart.h"
#include "uExchangeLoad.h"
#include "uExchangeWrite.h"
#include "uStoredRowExists.h"
#include "uTestSetFile.h"
#include "uTestSetStore.h"

#include <filesystem>

// Resetting Progress on destruction hides the bars whether the save or the file write returned or
// threw.
struct TTestSetsDialog::THideBars {
  TTestSetsDialog &D;
  ~THideBars() {
    D.Progress = {};
    D.Paint();
  }
};

// FList is built from FIn.Db, which works because FIn is declared, and so initialized, before
// FList.
TTestSetsDialog::TTestSetsDialog(TTestSetsInput input, IPrompts &prompts)
    : FIn(std::move(input)), FPrompts(prompts), FList(std::make_unique<TDbLiveQuery>(FIn.Db)) {}

TTestSetsDialog::~TTestSetsDialog() = default;

void TTestSetsDialog::Paint() {
  if (Repaint) Repaint();
}

// ListChanged is bumped so the window refills its grid; Append, Replace and Delete need a listed
// set, Save only a non-blank name.
void TTestSetsDialog::Show() {
  OpenTestSetList(*FList);
  ++ListChanged;
  const bool rows = !FList->IsEmpty();
  AppendEnabled = ReplaceEnabled = DeleteEnabled = rows;
  SaveEnabled = !Trim(NameText).empty();
}

void TTestSetsDialog::NameChanged(const std::string &text) {
  NameText = text;
  SaveEnabled = !Trim(text).empty();
}

void TTestSetsDialog::RowClicked(int row) {
  // Rows outside 0..RecordCount-1, such as -1, are ignored; otherwise the clicked set's name fills
  // the name, which also updates SaveEnabled.
  if (row < 0 || row >= FList->RecordCount()) return;
  FList->MoveTo(row);
  NameChanged(FList->AsString("DSName"));
}

void TTestSetsDialog::SaveClicked() {
  // The trimmed name is stored back, so a name of only spaces stops here and " Week 3 " is saved
  // as "Week 3".
  NameChanged(Trim(NameText));
  if (NameText.empty()) return;
  // Locate also moves the cursor onto the same-named row, so RequireSelectedSet checks that very
  // set.
  if (FList->Locate("DSName", NameText)) {
    RequireSelectedSet(); // a set deleted elsewhere cannot be replaced; saved again, it is saved anew
    if (!Confirm(FPrompts, "Do you want to replace this Test Set?")) return;
  }
  THideBars hide{*this};
  // Both bars are shown: records at 0 of the table's record count, questions at 0 of n.
  Progress = {true, false, 0, FIn.Data.RecordCount(), 0, FIn.Questions};
  Paint();
  SaveTestSet(FIn.Db, *FList, NameText,
              {FIn.Data, FIn.Questions, FIn.TestName, FIn.TestID, FIn.ProfileNo, FIn.Today,
               FIn.Corrections ? &FIn.Corrections->All() : nullptr},
              [this](int record, int, int question, int) {
                // Only the positions change; the maxima stay as set before the save.
                Progress.Records = record;
                Progress.Question = question;
                Paint();
              });
  // After a save at least one set is listed, so the set buttons can be enabled.
  ++ListChanged;
  AppendEnabled = ReplaceEnabled = DeleteEnabled = true;
}

void TTestSetsDialog::DeleteClicked() {
  if (FList->IsEmpty()) return;
  if (!Confirm(FPrompts, "Are you sure you want to delete the selected Test Set data?\r\n\r\nTest Set: " +
                             FList->AsString("DSName")))
    return;
  DeleteTestSet(FIn.Db, *FList);
  ++ListChanged;
  // Delete is turned off only when nothing remains; Append and Replace keep their state.
  if (FList->IsEmpty()) DeleteEnabled = false;
}

void TTestSetsDialog::SaveSelectedToFile() {
  if (FList->IsEmpty()) return;
  RequireSelectedSet();
  // The file dialog starts in the folder of the last file written and proposes folder/name.ext;
  // with no earlier file, the folder is empty and only name.ext is proposed.
  std::string folder = std::filesystem::path(FLastSaveFile).parent_path().string();
  std::string proposed = (folder.empty() ? "" : folder + "/") + FList->AsString("DSName") + "." + kTestSetFileExt;
  auto chosen = FPrompts.SaveFile("Save Test Set", kTestSetFileFilter, folder, proposed);
  if (!chosen) return;
  // Remembered so that the next save proposes the same folder.
  FLastSaveFile = ExchangeFileName(*chosen, kTestSetFileExt);
  THideBars hide{*this};
  // Records bar only; its maximum arrives with each callback from the writer's row count.
  Progress = {true, true, 0, 0, 0, 0};
  WriteTestSetFile(FIn.Db, *FList, FLastSaveFile, [this](int row, int rows) {
    Progress.Records = row;
    Progress.RecordsMax = rows;
    Paint();
  });
}

void TTestSetsDialog::LoadFromFile() {
  auto chosen = FPrompts.OpenFile("Load Test Set", kTestSetFileFilter, "");
  if (!chosen) return;
  // TReread's destructor reads the list again after the load, whether it succeeded or threw, so
  // the list follows what reached the database.
  struct TReread {
    TTestSetsDialog &D;
    ~TReread() { D.ListRead(); }
  } reread{*this};
  LoadTestSetFile(*chosen, FIn.Db, FPrompts);
}

// The set that was current stays current while it is listed.
void TTestSetsDialog::ListRead() {
  const std::string current = FList->IsEmpty() ? "" : FList->AsString("DSID");
  FList->Refresh();
  // With no set current before the refresh, nothing is located afterwards.
  if (!current.empty()) FList->Locate("DSID", current);
  ++ListChanged;
  // A non-empty list turns the set buttons on; an empty one turns only Delete off.
  if (!FList->IsEmpty()) AppendEnabled = ReplaceEnabled = DeleteEnabled = true;
  if (FList->IsEmpty()) DeleteEnabled = false;
}

// The list was read when the dialog opened: another program on the same
// database may have deleted the set since, and loading it would load nothing
// in place of the records. With no set listed at all, replacing would only
// empty the records.
void TTestSetsDialog::RequireSelectedSet() {
  if (FList->IsEmpty())
    throw EUserError("No saved test set is selected: the list is empty. The current data has not been changed.");
  // Checked against the database rather than the list, which may be stale.
  if (TestSetExists(FIn.Db, FList->AsInteger("DSID"))) {
    // IDs wider than the form's digits would all print cut short.
    if (FIn.IdDigits > 0) RequireIdsFit(FIn.Db, FList->AsInteger("DSID"), FList->AsString("DSName"), FIn.IdDigits);
    return;
  }
  // The name is taken before ListRead, which may move the cursor off the gone row.
  const std::string name = FList->AsString("DSName");
  ListRead();
  throw EUserError("The test set \"" + name +
                   "\" is no longer in the database; another program may have deleted it. The current data has not "
                   "been changed, and the list of test sets has been read again.");
}

bool TTestSetsDialog::QuestionCountAccepted() {
  const int64_t saved = FList->AsInteger("DSNumQuest");
  // Equal counts pass without asking; otherwise, e.g. 40 current against 50 saved, the user
  // decides.
  if (saved == FIn.Questions) return true;
  return Confirm(FPrompts, "The current data has a different number of questions than the selected saved test "
                           "data.\r\nIf you continue, data loss may occur or questions may not have answers.\r\n\r\n"
                           "Current data has " +
                               std::to_string(FIn.Questions) + " questions \r\nSaved data has " +
                               std::to_string(saved) + " questions\r\n\r\nContinue anyway?");
}

void TTestSetsDialog::LoadSelected() {
  const int64_t dsid = FList->AsInteger("DSID");
  // Loaded adds up over loads; with a session's corrections, the set's corrections are loaded too.
  Loaded += FIn.Corrections ? LoadTestSet(FIn.Db, dsid, FIn.Data, FIn.Questions, *FIn.Corrections)
                            : LoadTestSet(FIn.Db, dsid, FIn.Data, FIn.Questions);
}

void TTestSetsDialog::ReplaceClicked() {
  RequireSelectedSet();
  if (!QuestionCountAccepted()) return;
  if (!Confirm(FPrompts,
               "Are you sure that you want to replace all the current data \r\nwith the currently selected saved test "
               "set?"))
    return;
  RequireSelectedSet(); // again: the questions may have been open for a while
  // The records are emptied only after every check and question, so a refusal or a vanished set
  // leaves them whole.
  FIn.Data.EmptyTable();
  LoadSelected();
  Result = TDialogResult::Ok;
}

// A set that has gone keeps the dialog open with its message; otherwise the
// dialog closes whatever the answers.
void TTestSetsDialog::AppendClicked() {
  RequireSelectedSet();
  const bool load =
      QuestionCountAccepted() &&
      Confirm(FPrompts,
              "Are you sure that you want to append the current data \r\nwith the currently selected saved test set?");
  if (load) RequireSelectedSet();
  // Constructed only after the last check, so a set that has gone keeps the dialog open, while a
  // declined question or a failed load still closes it.
  struct TClose {
    TTestSetsDialog &D;
    ~TClose() { D.Result = TDialogResult::Ok; }
  } close{*this};
  if (!load) return;
  if (!FIn.Data.IsEmpty()) FIn.Data.Last();
  LoadSelected();
}

void TTestSetsDialog::CancelClicked() { Result = TDialogResult::Cancel; }
