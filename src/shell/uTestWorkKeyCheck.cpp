// The Output page's check of the key: questions the strongest students
// answer otherwise than the key are named, and the key opens at the first.
#include "TraceLog.h"
#include "uMiskeyCheck.h"
#include "uTestWork.h"

void TTestWork::RefreshKeyCheck() {
  KeyCheckQuestions.clear();
  if (MasterExists() && Session.kbmData.Active() && !Session.kbmData.IsEmpty())
    KeyCheckQuestions = MiskeyedQuestions(Session);
}

void TTestWork::CheckTheKey() {
  Trace("Output Check the Key Clicked");
  if (KeyCheckQuestions.empty() || !MasterExists() || !FServices.EditMasterAt) return;
  // The scores, the error list and the check follow the new key at once.
  if (!FServices.EditMasterAt(Session, KeyCheckQuestions.front())) return;
  Session.Rescore();
  RefreshKeyCheck();
}
