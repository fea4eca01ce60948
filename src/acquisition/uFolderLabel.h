#pragma once
// What the folder chooser's label shows, and so what it returns on OK.
#include <string>

inline const std::string kNoFolderLabel = "None";
inline const std::string kSaveFolderCaption = "Select Folder to Save Images Into";

// The view reports an item as selected: a folder is itself the choice; for a
// file, the folder holding it (with a trailing separator).
std::string FolderLabelForSelected(const std::string &itemPath, bool isFolder);
// Any other change of an item: the folder holding it (trailing separator).
std::string FolderLabelForChanged(const std::string &itemPath);
