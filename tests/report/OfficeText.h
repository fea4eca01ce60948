#pragma once
// Test helper: a document opened by LibreOffice headless and saved again (a
// workbook's first sheet as CSV, a text document as PDF, whose text Poppler
// reads: text frames are left out of plain-text saves), to prove the file
// is readable by an office program and to read what it shows.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

inline bool OfficeAvailable() { return std::system("command -v soffice >/dev/null 2>&1") == 0; }

// filter: "csv" or "pdf"; returns the converted file, written beside the
// original, or an empty name when LibreOffice could not open the file.
inline std::string OfficeConvert(const std::string &file, const std::string &filter, const std::string &ext) {
  namespace fs = std::filesystem;
  fs::path work = fs::temp_directory_path() / ("tallymere-office-" + std::to_string(::getpid()));
  fs::create_directories(work / "profile/user");
  // A profile that has seen this version starts without its first-run work.
  std::ofstream(work / "profile/user/registrymodifications.xcu")
      << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\" "
         "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
         "<item oor:path=\"/org.openoffice.Setup/Product\"><prop oor:name=\"ooSetupLastVersion\" oor:op=\"fuse\">"
         "<value>7.4</value></prop></item></oor:items>\n";
  fs::path out = fs::path(file).parent_path();
  std::string cmd = "soffice --headless --invisible --nologo --norestore --nolockcheck "
                    "-env:UserInstallation=file://" +
                    (work / "profile").string() + " --convert-to '" + filter + "' --outdir '" + out.string() + "' '" +
                    file + "' >/dev/null 2>&1";
  if (std::system(cmd.c_str()) != 0) return "";
  fs::path result = out / (fs::path(file).stem().string() + "." + ext);
  return fs::exists(result) ? result.string() : std::string();
}

inline std::string ReadFileText(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}
