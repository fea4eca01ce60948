/*
 * Works on '/'-separated paths: a selected folder stands as given, while a file or a changed item
 * gives its parent folder.
 */
#include "uFolderLabel.h"

#include "uSheetFileNames.h"

namespace {
std::string ContainingFolder(const std::string &path) {
  std::string p = path;
  while (p.size() > 1 && p.back() == '/') p.pop_back(); // a folder's own trailing separator
  const size_t slash = p.find_last_of('/');
  // A bare name with no folder part lies in the current folder.
  if (slash == std::string::npos) return "./";
  return WithTrailingSeparator(p.substr(0, slash));
}
} // namespace

std::string FolderLabelForSelected(const std::string &itemPath, bool isFolder) {
  return isFolder ? itemPath : ContainingFolder(itemPath);
}

std::string FolderLabelForChanged(const std::string &itemPath) { return ContainingFolder(itemPath); }
