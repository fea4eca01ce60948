/*
 * Builds and takes apart file paths as plain strings, treating only '/' as a separator. NameStart
 * and ExtensionDot locate the file name and its extension dot, and the group-path, folder and
 * default-extension functions build on them. ProposedExportName and ProposedTemplateExportName
 * trim the test name and ID first and share BrandStem for the joined stem.
 */
#include "uExportNames.h"

#include "uExportFormats.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {
// "Brand - name - ID" when both are given, "Brand - nameID" when one is.
std::string BrandStem(const std::string &name, const std::string &id, const std::string &brand) {
  if (!name.empty() && !id.empty()) return brand + " - " + name + " - " + id;
  // With one part empty, the concatenation yields just the other, e.g. brand "B", name "Quiz" and
  // an empty ID give "B - Quiz". Both callers return earlier when both parts are empty.
  return brand + " - " + name + id;
}

size_t NameStart(const std::string &path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? 0 : slash + 1;
}

// Position of the extension's dot in the file name part, npos when none.
size_t ExtensionDot(const std::string &path) {
  size_t dot = path.find_last_of('.');
  // A dot in a folder name, e.g. in "/data.v2/file", lies before the name start and does not count
  // as an extension.
  if (dot == std::string::npos || dot < NameStart(path)) return std::string::npos;
  return dot;
}
} // namespace

std::string TrimBlanks(const std::string &text) {
  size_t b = 0, e = text.size();
  while (b < e && static_cast<unsigned char>(text[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(text[e - 1]) <= ' ') --e;
  // Every byte up to and including space is trimmed, among them tabs and control bytes; the
  // unsigned cast keeps bytes above 127.
  return text.substr(b, e - b);
}

std::string ProposedExportName(int index, const std::string &testName, const std::string &testId,
                               const std::string &brand) {
  if (!IsTextExport(index) && !IsGradebookExport(index)) return "";
  const TExportFormat &f = ExportFormats()[index];
  std::string name = TrimBlanks(testName), id = TrimBlanks(testId);
  if (name.empty() && id.empty()) return f.DefaultName;
  return BrandStem(name, id, brand) + f.Suffix;
}

std::string ProposedTemplateExportName(const std::string &templatePath, const std::string &testName,
                                       const std::string &testId, const std::string &brand) {
  size_t start = NameStart(templatePath);
  std::string folder = templatePath.substr(0, start), file = templatePath.substr(start);
  std::string name = TrimBlanks(testName), id = TrimBlanks(testId);
  if (name.empty() && id.empty()) return folder + "CTAPIV-" + file;
  return folder + BrandStem(name, id, brand) + " - " + file;
}

std::string GroupExportPath(const std::string &chosenPath, int group) {
  size_t dot = ExtensionDot(chosenPath);
  std::string stem = dot == std::string::npos ? chosenPath : chosenPath.substr(0, dot);
  std::string ext = dot == std::string::npos ? "" : chosenPath.substr(dot);
  return stem + "_Grp-" + std::to_string(group) + ext;
}

std::string FolderWithSeparator(const std::string &path) {
  // A bare file name is made absolute against the current directory, so that a folder can be taken
  // from it.
  std::string full = path.find('/') == std::string::npos ? fs::absolute(path).string() : path;
  return full.substr(0, NameStart(full));
}

std::string WithDefaultExtension(const std::string &path, const std::string &extension) {
  if (ExtensionDot(path) != std::string::npos) return path;
  return path + "." + extension;
}
