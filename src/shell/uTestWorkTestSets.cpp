// The wizard and its test sets: "Test Sets" on the Scan Tests page saves the
// records or loads a saved set into them.
#include "uTestWork.h"

#include "TDbConnection.h"
#include "TDbLiveQuery.h"
#include "uTestSetStore.h"
#include "uTestSetsDialog.h"

void TTestWork::TestSets() {
  Trace("Scan Tests Test Sets Clicked");
  if (!FServices.Database || !FServices.Database->Connected()) {
    ShowError(FPrompts, "Test sets cannot be used: the database is not open.");
    return;
  }
  if (!FServices.TestSetsDialog) return;
  if (Session.kbmData.Active() && Session.kbmData.State() != TTableState::Browse) Session.kbmData.Post();
  const int64_t profile = FProfiles && !FProfiles->IsEmpty() ? FProfiles->AsInteger("PFNo") : 0;
  TTestSetsDialog dialog({*FServices.Database, Session.RelevantQuestions, Session.kbmData, TestNameText, TestIDText,
                          profile, FServices.TodayDate ? FServices.TodayDate() : TodayDate(), Session.IdDigits,
                          &Session.Corrections},
                         FPrompts);
  const bool ok = FServices.TestSetsDialog(dialog);
  Session.ForgetSheetsOfGoneRecords();
  // New scans number on after the loaded records.
  Session.RecordCounter = std::max<int>(Session.RecordCounter, static_cast<int>(HighestRecNo(Session.kbmData)));
  if (!ok) return;
  StudentGridsVisible = true;
  Session.ScoreLabelVisible = true;
}
