#include "uProfilesDialog.h"

#include "EUserError.h"
#include "IPrompts.h"
#include "TDbLiveQuery.h"
#include "TextCase.h"
#include "TraceLog.h"
#include "uExchangeLoad.h"
#include "uExchangeWrite.h"
#include "uProfileFile.h"
#include "uProfileStore.h"
#include "uStoredRowExists.h"

#include <filesystem>

TProfilesDialog::TProfilesDialog(TDbConnection &conn, TDbLiveQuery &list, IPrompts &prompts, bool selectMode)
    : FConn(conn), FList(list), FPrompts(prompts), FSelectMode(selectMode) {}

void TProfilesDialog::Show() {
  // Read fresh: another workstation on a shared store may have saved or
  // deleted profiles since the list was last read. The current one stays
  // current while it is listed.
  if (FList.State() == TTableState::Browse) {
    const std::string current = FList.IsEmpty() ? "" : FList.AsString("PFNo");
    FList.Refresh();
    if (!current.empty()) FList.Locate("PFNo", current);
  }
  NameVisible = !FSelectMode;
  OkVisible = FSelectMode;
  if (!FSelectMode) NameText.clear();
  const bool rows = !FList.IsEmpty();
  OkEnabled = DeleteEnabled = rows;
  // Saving needs a name; the edit starts empty.
  SaveEnabled = FSelectMode ? rows : !Trim(NameText).empty();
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

void TProfilesDialog::OkClicked() {
  if (!FList.IsEmpty()) RequireCurrentProfile();
  Result = TDialogResult::Ok;
}

// The list was read when the dialog opened: another program on the same
// database may have deleted the profile since.
void TProfilesDialog::RequireCurrentProfile() {
  if (ProfileExists(FConn, FList.AsInteger("PFNo"))) return;
  const std::string name = FList.AsString("PFName");
  ListRead();
  throw EUserError("The profile \"" + name +
                   "\" is no longer in the database; another program may have deleted it. The list of profiles "
                   "has been read again.");
}

void TProfilesDialog::CancelClicked() { Result = TDialogResult::Cancel; }

void TProfilesDialog::SaveClicked() {
  TraceWrite("Profile Save Clicked");
  NameChanged(Trim(NameText));
  if (NameText.empty()) return;
  if (!FList.Locate("PFName", NameText)) {
    Result = TDialogResult::Ok;
    return;
  }
  RequireCurrentProfile();
  if (Confirm(FPrompts, "Do you want to replace this profile?")) Result = TDialogResult::Ok;
}

void TProfilesDialog::DeleteClicked() {
  TraceWrite("Profile Delete Selected Profile Clicked");
  if (FList.IsEmpty()) return;
  if (!Confirm(FPrompts,
               "Are you sure you want to delete the selected profile?\r\n\r\nProfile: " + FList.AsString("PFName")))
    return;
  DeleteProfile(FConn, FList);
  ++ListChanged;
  if (FList.IsEmpty()) DeleteEnabled = false;
}

void TProfilesDialog::FilesClicked() { TraceWrite("Profile .pff Files Clicked"); }

void TProfilesDialog::SaveSelectedToFile() {
  if (FList.IsEmpty()) return;
  RequireCurrentProfile();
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
// before can now be chosen from and deleted. The profile that was current
// stays current while it is listed.
void TProfilesDialog::ListRead() {
  const std::string current = FList.IsEmpty() ? "" : FList.AsString("PFNo");
  FList.Refresh();
  if (!current.empty()) FList.Locate("PFNo", current);
  ++ListChanged;
  const bool rows = !FList.IsEmpty();
  OkEnabled = OkEnabled || rows;
  DeleteEnabled = rows;
  if (FSelectMode) SaveEnabled = SaveEnabled || rows;
}
