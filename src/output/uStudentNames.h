#pragma once
// The names file as the wizard shows it twice, on the Configuration and on
// the Output page: one switch, one file name and the names table, kept in
// step for both pages. The settings file and profiles read and fill it here.
#include <functional>
#include <map>
#include <string>

class IPrompts;
class TestSession;

// How the names controls of both pages look for a switch state.
struct TNamesControlsState {
  bool Checked = false;      // both "Use student names file" boxes
  bool Enabled = false;      // file name fields, browse buttons, grids
  bool WindowColour = false; // fields and grids: window colour when on, button face when off
};

class TStudentNames {
public:
  explicit TStudentNames(TestSession &s);

  bool Switch() const;
  void SetSwitch(bool on); // either check box clicked, or a stored state applied
  TNamesControlsState ControlsState() const;
  const std::string &FileName() const { return FFileName; }

  // Both pages subscribe; every change of switch, file name or table reaches
  // them. The returned number unsubscribes.
  int OnChanged(std::function<void()> fn);
  void Unsubscribe(int id) { FListeners.erase(id); }

  // Loads the file into the names table and shows its name on both pages.
  void Load(const std::string &path);
  // "Browse ...": the open dialog, then Load; false when cancelled.
  bool Browse(IPrompts &prompts, const std::string &initialDir = "");
  // Wizard opening: the settings' file (only while no file is named yet);
  // when it exists the switch follows useNames and the file is loaded,
  // otherwise nothing changes.
  void FromSettings(const std::string &nameFile, bool useNames);
  // Profile loading: the switch, then the file name, loaded when not empty.
  void FromProfile(bool useStdNames, const std::string &namesFile);
  // Output page shown: an open table with at least one row to type into.
  void PrepareGrid();

private:
  void Changed();
  TestSession &FSession;
  std::string FFileName;
  std::map<int, std::function<void()>> FListeners;
  int FNextId = 1;
};

// The open dialog of "Browse ...".
inline const std::string kNamesBrowseFilter = "Text Files (*.TXT);;All Files (*.*)";
inline const std::string kNamesBrowseTrace = "Output Student File Name Browse Clicked";
