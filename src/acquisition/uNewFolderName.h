#pragma once
// The name the teacher types for a new folder in the folder chooser.
#include <optional>
#include <string>

inline const std::string kNewFolderCaption = "New Folder";
inline const std::string kNewFolderPrompt = "Name of the new folder:";

// "New Folder", or "New Folder (2)", (3)... when that is taken in `folder`.
std::string FreeNewFolderName(const std::string &folder);

// The typed name without the blanks around it.
std::string TidyFolderName(const std::string &typed);

// Why `name` (tidied) cannot name a new folder, in the teacher's words; nullopt
// when it can.
std::optional<std::string> FolderNameProblem(const std::string &name);
