#pragma once
// The names an export proposes and derives: the save dialog's proposal from
// the brand, test name and test ID, the Summary export's group files and the
// folder remembered as the last save folder.
#include <string>

// Surrounding blanks and control characters removed.
std::string TrimBlanks(const std::string &text);

// Text formats: the plain default name when test name and ID are both empty,
// otherwise the brand, the name and the ID joined before the format's suffix.
std::string ProposedExportName(int index, const std::string &testName, const std::string &testId,
                               const std::string &brand);

// The spreadsheet export: beside the chosen template, named after it.
std::string ProposedTemplateExportName(const std::string &templatePath, const std::string &testName,
                                       const std::string &testId, const std::string &brand);

// The Summary export's file of a group other than 1: "_Grp-" and the group
// number between the chosen file's stem and its extension.
std::string GroupExportPath(const std::string &chosenPath, int group);

// The folder of a file, ending in the path separator.
std::string FolderWithSeparator(const std::string &path);

// A chosen name without an extension gets the dialog's default extension.
std::string WithDefaultExtension(const std::string &path, const std::string &extension);
