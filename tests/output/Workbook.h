#pragma once
// Test support: template workbooks made with LibreOffice and workbooks read
// back through it (tests/output/xls_tool.py over the program's own office
// session).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>

struct TWorkbook {
  int Sheets = 0;
  std::map<std::tuple<int, int, int>, std::string> Cells;                // (sheet, row, column) from 1 -> text
  bool Protected = false, PasswordUnlocks = false, WrongUnlocks = false; // the tenth sheet
};

// Paths in the arguments are quoted by the callers.
inline std::string RunXlsTool(const std::string &arguments) {
  const std::string src = TALLYMERE_SOURCE_DIR;
  const std::string command =
      "/usr/bin/python3 " + src + "/tests/output/xls_tool.py " + src + "/src/output/OV_XLS_Fill.py " + arguments;
  std::string out;
  if (FILE *p = popen(command.c_str(), "r")) {
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    pclose(p);
  }
  return out;
}

// Sheets "Sheet1".."SheetN" with a little content each; the tenth has
// headings, question labels, key cells in column E, "pre" in F11 and G13,
// and is protected with the password.
inline void MakeTemplate(const std::string &path, const std::string &password, int sheets = 10) {
  RunXlsTool("make '" + path + "' " + password + " " + std::to_string(sheets));
}

inline TWorkbook ReadWorkbook(const std::string &path, const std::string &password) {
  TWorkbook book;
  std::istringstream lines(RunXlsTool("dump '" + path + "' " + password));
  for (std::string line; std::getline(lines, line);) {
    std::istringstream f(line);
    std::string kind;
    std::getline(f, kind, '\t');
    if (kind == "cell") {
      int sheet, row, column;
      f >> sheet >> row >> column;
      f.get();
      std::string text;
      std::getline(f, text);
      book.Cells[{sheet, row, column}] = text;
      continue;
    }
    int value = 0;
    f >> value;
    if (kind == "sheets") book.Sheets = value;
    if (kind == "protected") book.Protected = value;
    if (kind == "password-unlocks") book.PasswordUnlocks = value;
    if (kind == "wrong-unlocks") book.WrongUnlocks = value;
  }
  return book;
}

// How many running processes have an argument containing the text (offices
// started on a profile in a given folder).
inline int OfficesOn(const std::string &text) {
  int count = 0;
  for (const auto &entry : std::filesystem::directory_iterator("/proc")) {
    std::ifstream in(entry.path() / "cmdline", std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::string arguments = bytes.str();
    if (entry.path().filename().string().find_first_not_of("0123456789") == std::string::npos &&
        arguments.find(text) != std::string::npos)
      ++count;
  }
  return count;
}

// The temporary folder (TMPDIR) set for the length of a test.
struct TTempFolderSetting {
  std::string Old;
  bool Had;
  explicit TTempFolderSetting(const std::string &folder) : Had(std::getenv("TMPDIR") != nullptr) {
    if (Had) Old = std::getenv("TMPDIR");
    setenv("TMPDIR", folder.c_str(), 1);
  }
  ~TTempFolderSetting() { Had ? setenv("TMPDIR", Old.c_str(), 1) : unsetenv("TMPDIR"); }
};
