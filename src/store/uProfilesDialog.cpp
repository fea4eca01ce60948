#include "uProfilesDialog.h"

#include "IPrompts.h"
#include "TDbLiveQuery.h"
#include "TextCase.h"
#include "TraceLog.h"
#include "uExchangeLoad.h"
#include "uExchangeWrite.h"
#include "uProfileFile.h"
#include "uProfileStore.h"

#include <filesystem>

TProfilesDialog::TProfilesDialog(TDbConnection &conn, TDbLiveQuery &list, IPrompts &prompts, bool selectMode)
    : FConn(conn), FList(list), FPrompts(prompts), FSelectMode(selectMode) {}

void TProfilesDialog::Show() {
  NameVisible = !FSelectMode;
  OkVisible = FSelectMode;
  if (!FSelectMode) NameText.clear();
  const bool rows = !FList.IsEmpty();
  OkEnabled = SaveEnabled = DeleteEnabled = rows;
}

void TProfilesDialog::NameChanged(const std::string &text) {
  NameText = text;
  SaveEnabled = !Trim(text).empty();
}

void TProfilesDialog::MoveTo(int row) {
  if (row >= 0 && row < FList.RecordCount()) FList.MoveTo(row);
}

void TProfilesDialog::RowClicked(int row) {
  MoveTo(row);
  if (!FSelectMode && !FList.IsEmpty()) NameChanged(FList.AsString("PFName"));
}

void TProfilesDialog::RowDoubleClicked(int row) {
  MoveTo(row);
  if (FSelectMode) return OkClicked();
  if (FList.IsEmpty()) return;
  NameChanged(FList.AsString("PFName"));
  SaveClicked();
}

void TProfilesDialog::OkClicked() { Result = TDialogResult::Ok; }

void TProfilesDialog::CancelClicked() { Result = TDialogResult::Cancel; }

void TProfilesDialog::SaveClicked() {
  TraceWrite("Profile Save Clicked");
  NameChanged(Trim(NameText));
  if (NameText.empty()) return;
  if (!FList.Locate("PFName", NameText)) {
    Result = TDialogResult::Ok;
    return;
  }
  if (Confirm(FPrompts, "Do you want to replace this profile?")) Result = TDialogResult::Ok;
}

void TProfilesDialog::DeleteClicked() {
  TraceWrite("Profile Delete Selected Profile Clicked");
  if (FList.IsEmpty()) return;
  if (!Confirm(FPrompts, "Are you sure you want to delete the selected profile?")) return;
  DeleteProfile(FConn, FList);
  ++ListChanged;
  if (FList.IsEmpty()) DeleteEnabled = false;
}

void TProfilesDialog::FilesClicked() { TraceWrite("Profile .pff Files Clicked"); }

void TProfilesDialog::SaveSelectedToFile() {
  if (FList.IsEmpty()) return;
  std::string folder = std::filesystem::path(FLastSaveFile).parent_path().string();
  std::string proposed = (folder.empty() ? "" : folder + "/") + FList.AsString("PFName") + "." + kProfileFileExt;
  auto chosen = FPrompts.SaveFile("Save Profile", kProfileFileFilter, folder, proposed);
  if (!chosen) return;
  FLastSaveFile = ExchangeFileName(*chosen, kProfileFileExt);
  WriteProfileFile(FConn, FList, FLastSaveFile);
}

void TProfilesDialog::LoadFromFile() {
  auto chosen = FPrompts.OpenFile("Load Profile", kProfileFileFilter, "");
  if (!chosen) return;
  struct TReread {
    TProfilesDialog &D;
    ~TReread() { D.ListRead(); }
  } reread{*this};
  LoadProfileFile(*chosen, FConn, FPrompts);
}

// The list is read again so the new profiles show; a list that had no rows
// before can now be chosen from and deleted.
void TProfilesDialog::ListRead() {
  FList.Refresh();
  ++ListChanged;
  const bool rows = !FList.IsEmpty();
  OkEnabled = OkEnabled || rows;
  DeleteEnabled = rows;
  if (FSelectMode) SaveEnabled = SaveEnabled || rows;
}
