#pragma once
// The question groups editor without its window: the group list of every
// question ("(1,4,2)": group 1 first, further groups in the order they were
// added) and the commands of the groups dialog over the session's group
// tables. Every change is posted at once; there is nothing to commit.
#include <string>

class IPrompts;
class TMemTable;

// Whether the list names group g after its first place (",g," or ",g)").
bool GroupListHas(const std::string &list, int g);
// The list with ",g" before its first ")"; unchanged for group 1 or when the
// list names g already. A list without ")" gets ",g" at its end.
std::string GroupListAdd(const std::string &list, int g);
// The list without its first ",g," (becomes ",") or else its first ",g)"
// (becomes ")"). Group 1, standing right after "(", stays.
std::string GroupListRemove(const std::string &list, int g);

inline const std::string kNewGroupCaption = "New Group";
inline const std::string kNewGroupPrompt = "Enter a new group name.";
inline const std::string kCannotDeleteOverall = "Cannot delete the overall group.";
inline const std::string kDeleteGroupQuestion = "Are you sure that you want to delete this group?";

// The groups dialog's commands. The current group is the current row of
// `groups`, the current question the current row of `questions`.
class TGroupSetup {
public:
  TGroupSetup(TMemTable &groups, TMemTable &questions, IPrompts &prompts);

  int CurrentGroup() const; // its GGroupNo; 0 when there is none

  // Asks for a name; a blank answer or Cancel adds nothing. Returns whether a
  // group was added (it is then the current row).
  bool NewGroup();
  // The new group's number is one above the last row's.
  void AppendGroup(const std::string &description);
  // Refuses group 1, asks, then takes the group out of every question's list
  // and deletes its row; the other groups keep their numbers.
  bool DeleteGroup();
  void AddQuestion();
  void RemoveQuestion();
  // The file commands ask for a file name; false when cancelled.
  bool SaveSettings();
  bool ReadSettings();

private:
  void SetCurrentList(const std::string &list);
  TMemTable &FGroups, &FQuestions;
  IPrompts &FPrompts;
};
