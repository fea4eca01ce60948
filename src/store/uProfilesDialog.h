#pragma once
// The logic of the profile dialog (TfrmProfiles): the list of saved
// profiles, choosing one (select mode, Load Profile) or naming the setup to
// save (save mode, Save Profile As), deleting, and .pff files. The window
// copies the name edit in, calls a handler and shows the state out.
#include <string>

class TDbConnection;
class TDbLiveQuery;
class IPrompts;

enum class TDialogResult { None, Ok, Cancel };

class TProfilesDialog {
public:
  TProfilesDialog(TDbConnection &conn, TDbLiveQuery &list, IPrompts &prompts, bool selectMode);

  TDbLiveQuery &List() { return FList; }
  IPrompts &Prompts() { return FPrompts; }
  bool SelectMode() const { return FSelectMode; }

  // --- shown state ---
  bool NameVisible = false; // edtPFName, lblSaveAs and btnSave
  bool OkVisible = false;
  bool OkEnabled = false, SaveEnabled = false, DeleteEnabled = false;
  std::string NameText;
  TDialogResult Result = TDialogResult::None;
  int ListChanged = 0; // grows whenever the list was read again

  // --- handlers ---
  void Show();
  void NameChanged(const std::string &text);
  void RowClicked(int row); // the grid's row, counted from 0
  void RowDoubleClicked(int row);
  void OkClicked();
  void CancelClicked();
  void SaveClicked();
  void DeleteClicked();
  void FilesClicked(); // the menu is popped up by the window
  void SaveSelectedToFile();
  void LoadFromFile();

private:
  void MoveTo(int row);
  void RequireCurrentProfile(); // throws EUserError when it has gone
  void ListRead();
  TDbConnection &FConn;
  TDbLiveQuery &FList;
  IPrompts &FPrompts;
  bool FSelectMode;
  std::string FLastSaveFile; // the save dialog's previous file name
};
