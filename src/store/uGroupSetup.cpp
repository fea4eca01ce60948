/*
 * Edits question group lists held as text such as "(1,4,2)" and runs the groups dialog's commands
 * on two in-memory tables. The list helpers find a group by the comma before it and the comma or
 * closing parenthesis after it. Because of this, group 1, standing right after "(", is never
 * matched or removed. TGroupSetup works on the current rows of the two tables, asks its questions
 * through IPrompts and posts each edit at once. Its file commands hand the tables to the group
 * settings file code.
 */
#include "uGroupSetup.h"

#include "IPrompts.h"
#include "TMemTable.h"
#include "TextCase.h"
#include "uGroupSettingsFile.h"

#include <filesystem>

namespace {
// Searching for ",g," or ",g)" rather than the bare digits keeps group 4 from matching inside 14
// or 41.
std::string Mid(int g) { return "," + std::to_string(g) + ","; }
std::string End(int g) { return "," + std::to_string(g) + ")"; }

std::string ReplaceFirst(std::string text, const std::string &what, const std::string &by) {
  size_t at = text.find(what);
  if (at != std::string::npos) text.replace(at, what.size(), by);
  return text;
}

// Walks every question row from the first, posting the rows whose list changed.
template <typename F> void ForEachQuestion(TMemTable &questions, const F &change) {
  for (questions.First(); !questions.Eof(); questions.Next()) {
    std::string list = questions.AsString("QGroups");
    std::string changed = change(list);
    // A list left unchanged is not edited, so only rows that name the group are posted.
    if (changed == list) continue;
    questions.Edit();
    questions.SetString("QGroups", changed);
    questions.Post();
  }
}

bool FileExists(const std::string &path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}
} // namespace

bool GroupListHas(const std::string &list, int g) {
  return list.find(Mid(g)) != std::string::npos || list.find(End(g)) != std::string::npos;
}

std::string GroupListAdd(const std::string &list, int g) {
  // Group 1 heads every list, so it is never added again. Example: GroupListAdd("(1,4)", 2) finds
  // ")" at index 4 and gives "(1,4,2)".
  if (g == 1 || GroupListHas(list, g)) return list;
  std::string added = list;
  size_t close = added.find(')');
  added.insert(close == std::string::npos ? added.size() : close, "," + std::to_string(g));
  return added;
}

std::string GroupListRemove(const std::string &list, int g) {
  // The middle form is tried first. For "(1,4,2)", removing 4 finds ",4," and gives "(1,2)";
  // removing 2 finds only ",2)" and gives "(1,4)".
  if (list.find(Mid(g)) != std::string::npos) return ReplaceFirst(list, Mid(g), ",");
  return ReplaceFirst(list, End(g), ")");
}

TGroupSetup::TGroupSetup(TMemTable &groups, TMemTable &questions, IPrompts &prompts)
    : FGroups(groups), FQuestions(questions), FPrompts(prompts) {}

int TGroupSetup::CurrentGroup() const {
  if (FGroups.IsEmpty()) return 0;
  return static_cast<int>(FGroups.AsInteger("GGroupNo"));
}

bool TGroupSetup::NewGroup() {
  auto name = FPrompts.InputText(kNewGroupCaption, kNewGroupPrompt, "");
  if (!name || Trim(*name).empty()) return false;
  AppendGroup(*name);
  return true;
}

void TGroupSetup::AppendGroup(const std::string &description) {
  int64_t number = 1;
  if (!FGroups.IsEmpty()) {
    FGroups.Last();
    // The number follows the last row's number, not the row count: with groups 1 and 3 left after
    // a delete, the new group gets 4.
    number = FGroups.AsInteger("GGroupNo") + 1;
  }
  FGroups.Append();
  FGroups.SetInteger("GGroupNo", number);
  FGroups.SetString("GGroupDesc", description);
  FGroups.Post();
}

bool TGroupSetup::DeleteGroup() {
  int g = CurrentGroup();
  if (g == 0) return false;
  if (g == 1) {
    ShowInfo(FPrompts, kCannotDeleteOverall);
    return false;
  }
  if (!Confirm(FPrompts, kDeleteGroupQuestion)) return false;
  // The lists are cleaned before the row is deleted, so no question keeps the number of a group
  // that is gone.
  ForEachQuestion(FQuestions, [g](const std::string &list) { return GroupListRemove(list, g); });
  FGroups.Delete();
  // Both tables go back to their first rows after the walk over the questions and the delete.
  FGroups.First();
  FQuestions.First();
  return true;
}

void TGroupSetup::SetCurrentList(const std::string &list) {
  // Posting only on a real change keeps an add or remove that changes nothing from editing the
  // row.
  if (list == FQuestions.AsString("QGroups")) return;
  FQuestions.Edit();
  FQuestions.SetString("QGroups", list);
  FQuestions.Post();
}

void TGroupSetup::AddQuestion() {
  int g = CurrentGroup();
  // Adding group 1 is skipped because the list already starts with it; an empty question table has
  // no current row to change.
  if (g <= 1 || FQuestions.IsEmpty()) return;
  SetCurrentList(GroupListAdd(FQuestions.AsString("QGroups"), g));
}

void TGroupSetup::RemoveQuestion() {
  int g = CurrentGroup();
  if (g == 0 || FQuestions.IsEmpty()) return;
  SetCurrentList(GroupListRemove(FQuestions.AsString("QGroups"), g));
}

bool TGroupSetup::SaveSettings() {
  auto chosen = FPrompts.SaveFile("Save As", kGroupSettingsFilter, "", "");
  if (!chosen) return false;
  std::string path = WithGroupSettingsExtension(*chosen);
  // The overwrite question is asked for the path with its extension added, which is the path that
  // is written.
  if (FileExists(path) && !Confirm(FPrompts, kGroupSettingsOverwrite)) return false;
  SaveGroupSettings(path, FGroups, FQuestions);
  return true;
}

bool TGroupSetup::ReadSettings() {
  auto chosen = FPrompts.OpenFile("Open", kGroupSettingsFilter, "");
  if (!chosen) return false;
  ReadGroupSettings(*chosen, FGroups, FQuestions);
  // Reading may replace the group rows, so both tables are moved back to their first rows.
  FGroups.First();
  FQuestions.First();
  return true;
}
