/*
 * Helpers shared by the output tests. ReadBytes and WriteBytes move whole files as raw bytes, and
 * TTempDir gives each test its own empty folder. TExportSession wires a TestSession to scripted
 * prompts and a silent sound, with helpers that each edit one row of its tables and post it.
 * BuildClass then fills in the one session that the expected export files were worked out from.
 */
#pragma once
// A small scored session for the exports: five questions, five ID digits,
// points 1, 2, 1.5, 1, 1 with penalties on questions 2 and 5, groups 1, 3
// (no questions) and 2 (questions 1 and 3) in that stored order, four
// students entered out of ID order, and names for three of them.
#include "ISound.h"
#include "TScriptedPrompts.h"
#include "TestSession.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

// Binary mode keeps the expected "\r\n" line ends exactly as written.
inline std::string ReadBytes(const std::filesystem::path &p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The stream is a temporary, so it is flushed and closed at the end of this statement, before the
// caller reads the file back; an existing file is truncated.
inline void WriteBytes(const std::filesystem::path &p, const std::string &bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}

inline std::filesystem::path FixturePath(const std::string &name) {
  return std::filesystem::path(OUTPUT_FIXTURES_DIR) / name;
}

// A fresh empty folder per test (and suffix), removed afterwards.
struct TTempDir {
  std::filesystem::path Path;
  // The name is built from the suite, the test and the suffix, so a test that needs two folders
  // must give them different suffixes. Each '/' becomes '_' so the name stays one path component.
  // remove_all first clears anything an earlier run with the same process ID left behind.
  explicit TTempDir(const std::string &suffix = "") {
    auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name() + suffix;
    for (char &c : name)
      if (c == '/') c = '_';
    Path = std::filesystem::temp_directory_path() / ("tallymere-output-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(Path);
    std::filesystem::create_directories(Path);
  }
  ~TTempDir() { std::filesystem::remove_all(Path); }
  std::string File(const std::string &name) const { return (Path / name).string(); }
};

// Prompts and Sound are declared before S, so both exist by the time S is constructed with them.
struct TExportSession {
  TScriptedPrompts Prompts;
  TSilentSound Sound;
  TestSession S{Prompts, Sound};

  explicit TExportSession(int questions = 5, const std::string &form = "32405") {
    S.SetFormNumber(form);
    S.BuildSessionTables(questions);
    S.InitPointValues();
  }

  // Edits only the first master row, filling fields named letter plus 1-based index; for example,
  // letter P with value 2 in second place sets P2.
  void SetKey(const std::string &letter, const std::vector<std::string> &values) {
    S.kbmMaster.First();
    S.kbmMaster.Edit();
    for (size_t i = 0; i < values.size(); ++i) S.kbmMaster.SetString(letter + std::to_string(i + 1), values[i]);
    S.kbmMaster.Post();
  }
  void AddStudent(int64_t id, const std::vector<std::string> &answers) {
    S.kbmData.Append();
    S.kbmData.SetInteger("IDNo", id);
    for (size_t i = 0; i < answers.size(); ++i) S.kbmData.SetString("Q" + std::to_string(i + 1), answers[i]);
    S.kbmData.Post();
  }
  void AddGroup(int number, const std::string &desc) {
    S.kbmGroups.Append();
    S.kbmGroups.SetInteger("GGroupNo", number);
    S.kbmGroups.SetString("GGroupDesc", desc);
    S.kbmGroups.Post();
  }
  // q is 1-based, and the table position is 0-based.
  void SetQuestionGroups(int q, const std::string &groups) {
    S.kbmQGroups.MoveTo(q - 1);
    S.kbmQGroups.Edit();
    S.kbmQGroups.SetString("QGroups", groups);
    S.kbmQGroups.Post();
  }
  void AddName(const std::string &id, const std::string &name) {
    S.kbmNames.Append();
    S.kbmNames.SetString("ID", id);
    S.kbmNames.SetString("Name", name);
    S.kbmNames.Post();
  }

  // The session every fixture file was worked out from by hand.
  static void BuildClass(TExportSession &f) {
    f.SetKey("Q", {"A", "B", "C", "D", "E"});
    f.SetKey("P", {"1", "2", "1.5", "1", "1"});
    f.SetKey("S", {"", "0.5", "", "", "0.25"});
    f.AddGroup(3, "Spare");
    f.AddGroup(2, "Part A");
    f.SetQuestionGroups(1, "(1,2)");
    f.SetQuestionGroups(3, "(1,2)");
    f.AddStudent(98765, {"A", "C", "-", "?", ""});
    f.AddStudent(123, {"A", "B", "C", "D", "E"});
    f.AddStudent(1234567, {"A", "B", "C", "D", "-"});
    f.AddStudent(4567, {"B", "B", "C", "A", "E"});
    f.AddName("00123", "Ann Archer");
    f.AddName("04567", "Bo \"Bee\" Brown");
    f.AddName("12345", "Cy, Carter");
    f.S.UseNamesFile = true;
  }
};
