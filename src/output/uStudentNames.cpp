/*
 * Keeps the names file state that two wizard pages share: the switch lives in the session and the
 * file name and listeners here. Every call that changes the switch, the file name or the table
 * ends in Changed, which calls each subscribed listener in ascending id order.
 */
#include "uStudentNames.h"

#include "IPrompts.h"
#include "TestSession.h"
#include "TraceLog.h"
#include "uNamesFile.h"

#include <filesystem>

TStudentNames::TStudentNames(TestSession &s) : FSession(s) {}

bool TStudentNames::Switch() const { return FSession.UseNamesFile; }

void TStudentNames::SetSwitch(bool on) {
  FSession.UseNamesFile = on;
  Changed();
}

TNamesControlsState TStudentNames::ControlsState() const {
  bool on = Switch();
  // All three control properties follow the switch together.
  return {on, on, on};
}

int TStudentNames::OnChanged(std::function<void()> fn) {
  FListeners[FNextId] = std::move(fn);
  // Ids start at 1 and only grow, so an id that was unsubscribed is never handed out again.
  return FNextId++;
}

void TStudentNames::Changed() {
  for (auto &[id, fn] : FListeners)
    if (fn) fn();
}

void TStudentNames::Load(const std::string &path) {
  FFileName = path;
  // The pages show the file and the (possibly emptied) table also when loading fails.
  struct TNotify {
    TStudentNames &N;
    // Running from a destructor, the notice also goes out when LoadNamesFile throws, after the
    // file name has already been set.
    ~TNotify() { N.Changed(); }
  } notify{*this};
  LoadNamesFile(FSession, path);
}

bool TStudentNames::Browse(IPrompts &prompts, const std::string &initialDir) {
  TraceWrite(kNamesBrowseTrace);
  auto chosen = prompts.OpenFile("Open", kNamesBrowseFilter, initialDir);
  if (!chosen) return false;
  Load(*chosen);
  return true;
}

void TStudentNames::FromSettings(const std::string &nameFile, bool useNames) {
  // A file name from the settings is taken only when none is set yet; when that file is not a
  // regular file the switch stays as it was.
  if (FFileName.empty()) FFileName = nameFile;
  std::error_code ec;
  if (FFileName.empty() || !std::filesystem::is_regular_file(FFileName, ec)) {
    Changed();
    return;
  }
  FSession.UseNamesFile = useNames;
  Load(FFileName);
}

void TStudentNames::FromProfile(bool useStdNames, const std::string &namesFile) {
  FSession.UseNamesFile = useStdNames;
  FFileName = namesFile;
  if (namesFile.empty())
    Changed();
  else
    Load(namesFile);
}

void TStudentNames::PrepareGrid() {
  TMemTable &t = FSession.kbmNames;
  if (!t.Active()) t.Open();
  // An empty table gets one blank row, so the grid has a row to type into.
  if (t.IsEmpty()) {
    t.Append();
    t.SetString("ID", "");
    t.SetString("Name", "");
    t.Post();
  }
  Changed();
}
