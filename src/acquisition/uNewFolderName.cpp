/*
 * Picks a default name for a new folder, trims what was typed and checks that it can name a
 * folder.
 */
#include "uNewFolderName.h"

#include <filesystem>

std::string FreeNewFolderName(const std::string &folder) {
  std::string name = "New Folder";
  std::error_code ec;
  // With an error code, a folder that cannot be checked counts as free.
  for (int i = 2; std::filesystem::exists(std::filesystem::path(folder) / name, ec); ++i)
    name = "New Folder (" + std::to_string(i) + ")";
  return name;
}

std::string TidyFolderName(const std::string &typed) {
  // Only spaces and tabs are trimmed; all-blank input gives an empty name.
  const size_t first = typed.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return typed.substr(first, typed.find_last_not_of(" \t") - first + 1);
}

std::optional<std::string> FolderNameProblem(const std::string &name) {
  if (name.empty()) return "Type a name for the new folder.";
  if (name == "." || name == "..") return "\"" + name + "\" cannot be the name of a folder.";
  if (name.find('/') != std::string::npos) return "A folder name cannot contain \"/\".";
  for (unsigned char c : name)
    if (c < 0x20 || c == 0x7F) return "A folder name cannot contain control characters.";
  // The limit counts bytes, not characters.
  if (name.size() > 255) return "A folder name can be at most 255 characters long.";
  return std::nullopt;
}
