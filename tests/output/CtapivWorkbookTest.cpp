// The spreadsheet export on workbooks made and read back with LibreOffice.
#include "EUserError.h"
#include "OV_XLS_Export.h"
#include "OutputFixture.h"
#include "ProgramFolder.h"
#include "Workbook.h"
#include "uExportRecords.h"
#include "uOfficeProfile.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
void ExpectMessage(const std::function<void()> &run, const std::string &message) {
  try {
    run();
    ADD_FAILURE() << "no error, expected: " << message;
  } catch (const EUserError &e) {
    EXPECT_EQ(std::string(e.what()), message);
  }
}
} // namespace

TEST(CtapivWorkbook, FillsTheTenthSheetAndLeavesEverythingElse) {
  TTempDir dir;
  const std::string templ = dir.File("CTAPIV template.xls"), out = dir.File("filled.xls");
  MakeTemplate(templ, "bandoly");
  const TWorkbook before = ReadWorkbook(templ, "bandoly");
  ASSERT_EQ(before.Sheets, 10);
  ASSERT_TRUE(before.Protected);

  TExportSession f;
  TExportSession::BuildClass(f);
  f.AddName("98765", "Zo\xeb Day"); // a name in the Windows code page
  WriteCtapivExcelExport(f.S, out, templ, "bandoly");

  // Students in ID order from column F: 123 answered all correctly (F11 keeps
  // the template's text), 4567 has two wrong (G13 replaces the template's),
  // 98765 an unread answer written as a blank, 1234567 cut to five digits.
  TWorkbook expected = before;
  const std::map<std::pair<int, int>, std::string> written = {{{4, 6}, "00123-Ann Archer"},
                                                              {{4, 7}, "04567-Bo \"Bee\" Brown"},
                                                              {{10, 7}, "B"},
                                                              {{13, 7}, "A"},
                                                              {{4, 8}, "98765-Zo\u00eb Day"},
                                                              {{11, 8}, "C"},
                                                              {{12, 8}, "-"},
                                                              {{13, 8}, "?"},
                                                              {{14, 8}, " "},
                                                              {{4, 9}, "12345-Cy, Carter"},
                                                              {{14, 9}, "-"}};
  for (const auto &[cell, text] : written) expected.Cells[{10, cell.first, cell.second}] = text;

  const TWorkbook after = ReadWorkbook(out, "bandoly");
  EXPECT_EQ(after.Sheets, 10);
  EXPECT_EQ(after.Cells, expected.Cells);
  EXPECT_TRUE(after.Protected);
  EXPECT_TRUE(after.PasswordUnlocks);
  EXPECT_FALSE(after.WrongUnlocks);
  EXPECT_FALSE(fs::exists(dir.File(".~lock.filled.xls#")));
}

TEST(CtapivWorkbook, OpenCopiesTheTemplateByteForByteBesideTheDestination) {
  TTempDir dir;
  fs::create_directories(dir.Path / "out");
  WriteBytes(dir.Path / "T.xls", std::string("\xd0\xcf\x11\xe0 not really a workbook\0\r\n", 28));
  WriteBytes(dir.Path / "old.xls", std::string(1000, 'x'));
  WriteBytes(dir.Path / kDefaultTemplateName, "the program's own template");
  SetProgramFolder(dir.Path.string());
  struct TCase {
    std::string Template, Destination, Written, Source;
  } cases[] = {
      {dir.File("T.xls"), dir.File("old.xls"), dir.File("old.xls"), "T.xls"}, // the old file kept until stored
      {dir.File("T.xls"), dir.File("out"), dir.File("out/T.xls"), "T.xls"},   // a folder gets the template's name
      {"   ", dir.File("d.xls"), dir.File("d.xls"), kDefaultTemplateName},    // no template given
      {dir.File("T.xls"), dir.File("T.xls"), dir.File("T.xls"), "T.xls"},     // onto itself: still whole
  };
  for (const TCase &c : cases) {
    const std::string before = fs::exists(c.Written) ? ReadBytes(c.Written) : "(none)";
    TCTAPIV_Export workbook;
    workbook.Open(c.Template, c.Destination);
    EXPECT_EQ(workbook.Destination(), c.Written);
    // The copy sits beside the destination, with its extension, for the office.
    EXPECT_EQ(fs::path(workbook.WorkbookPath()).parent_path().parent_path(), fs::path(c.Written).parent_path());
    EXPECT_EQ(fs::path(workbook.WorkbookPath()).extension(), fs::path(c.Written).extension());
    EXPECT_EQ(ReadBytes(workbook.WorkbookPath()), ReadBytes(dir.Path / c.Source)) << c.Destination;
    EXPECT_EQ(fs::exists(c.Written) ? ReadBytes(c.Written) : "(none)", before) << c.Destination;
  }
  // Abandoned exports leave no copies behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path), fs::directory_iterator()), 4);
  EXPECT_TRUE(fs::is_empty(dir.Path / "out"));
  SetProgramFolder("");
}

TEST(CtapivWorkbook, FailuresSayWhatWentWrongAndKeepTheEarlierWorkbook) {
  TTempDir dir;
  const std::string templ = dir.File("T.xls"), nine = dir.File("nine.xls"), other = dir.File("other.xls"),
                    out = dir.File("out.xls");
  MakeTemplate(templ, "bandoly");
  MakeTemplate(nine, "bandoly", 9);
  MakeTemplate(other, "secret1");
  WriteBytes(out, "the teacher's earlier workbook");
  // The fills' office profiles go to a folder of this test's own.
  TTempDir temp("tmp");
  TTempFolderSetting tmp(temp.Path.string());

  ExpectMessage([&] { TCTAPIV_Export().Open(dir.File("missing.xls"), dir.File("a.xls")); },
                "Cannot open file " + dir.File("missing.xls"));
  EXPECT_FALSE(fs::exists(dir.File("a.xls")));
  ExpectMessage([&] { TCTAPIV_Export().Open(templ, dir.File("no/such/folder.xls")); },
                "Cannot write the file \"" + dir.File("no/such/folder.xls") + "\": the folder \"" +
                    dir.File("no/such") + "\" does not exist.");

  auto fill = [&](const std::string &source, const std::string &password) {
    TCTAPIV_Export workbook(password);
    workbook.Open(source, out);
    workbook.AddStudent("00001", "", 1, {"A"}, {"B"});
    workbook.Finish();
  };
  ExpectMessage([&] { fill(nine, "bandoly"); }, "The workbook has 9 sheets; the students' answers go on sheet 10.");
  ExpectMessage([&] { fill(other, "bandoly"); }, "The sheet password does not unlock sheet 10 of the workbook.");
  // More students than the Excel 97 format has columns: refused whole rather
  // than saved without the students beyond column IV.
  ExpectMessage(
      [&] {
        TCTAPIV_Export workbook;
        workbook.Open(templ, out);
        for (int k = 1; k <= 252; ++k) workbook.AddStudent(std::to_string(k), "", 1, {"A"}, {"A"});
        workbook.Finish();
      },
      "Sheet 10 of the workbook has room for 251 students, in columns F to IV; this export has 252. Nothing was "
      "filled in: export the students in smaller groups.");

  const std::string path = getenv("PATH");
  setenv("PATH", dir.Path.c_str(), 1);
  ExpectMessage([&] { fill(templ, "bandoly"); }, "LibreOffice Calc is needed to fill the workbook, but it is not "
                                                 "installed (the program \"soffice\" was not found).");
  setenv("PATH", path.c_str(), 1);

  // After every failure: the earlier workbook as it was, no copy, no lock
  // file, no office still running and no profile left.
  EXPECT_EQ(ReadBytes(out), "the teacher's earlier workbook");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path), fs::directory_iterator()), 4);
  EXPECT_TRUE(fs::is_empty(temp.Path));
  EXPECT_EQ(OfficesOn(temp.Path.string()), 0);
}

// An office that never answers, ignores being asked to stop and has left
// the helper's process group is still ended when the fill runs out of time,
// and its profile removed.
TEST(CtapivWorkbook, AHungOfficeIsEndedAtTheTimeout) {
  TTempDir dir;
  const std::string templ = dir.File("T.xls"), out = dir.File("out.xls");
  WriteBytes(templ, "template bytes");
  WriteBytes(out, "earlier");
  fs::create_directories(dir.Path / "bin");
  WriteBytes(dir.Path / "bin/soffice",
             "#!/bin/sh\nexec setsid /usr/bin/python3 -c 'import signal, time; signal.signal(signal.SIGTERM, "
             "signal.SIG_IGN); time.sleep(600)' \"$@\"\n");
  fs::permissions(dir.Path / "bin/soffice", fs::perms::owner_all);
  TTempDir temp("tmp");
  TTempFolderSetting tmp(temp.Path.string());
  const std::string path = getenv("PATH");
  setenv("PATH", (dir.File("bin") + ":" + path).c_str(), 1);
  TCTAPIV_Export::FillSeconds = 2;
  ExpectMessage(
      [&] {
        TCTAPIV_Export workbook;
        workbook.Open(templ, out);
        workbook.Finish();
      },
      "LibreOffice did not finish filling the workbook in time and was ended.");
  TCTAPIV_Export::FillSeconds = 300;
  setenv("PATH", path.c_str(), 1);
  EXPECT_EQ(OfficesOn(temp.Path.string()), 0);
  EXPECT_TRUE(fs::is_empty(temp.Path));
  EXPECT_EQ(ReadBytes(out), "earlier");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path), fs::directory_iterator()), 3);
}

// A profile outlives its fill only when the program and its helper were
// both killed: the next fill removes it, and nothing that may be in use.
TEST(CtapivWorkbook, ProfilesOfEndedExportsAreRemovedAtTheNextFill) {
  TTempDir temp("tmp");
  TTempFolderSetting tmp(temp.Path.string());
  const pid_t ended = fork();
  if (ended == 0) _exit(0);
  waitpid(ended, nullptr, 0);
  const std::string stale = "tallymere-office-" + std::to_string(ended) + "-aaaaaa",
                    running = "tallymere-office-" + std::to_string(getppid()) + "-bbbbbb",
                    used = "tallymere-office-" + std::to_string(ended) + "-cccccc", other = "tallymere-office-other";
  for (const std::string &name : {stale, running, used, other}) fs::create_directories(temp.Path / name / "user");
  const std::string argument = "-env:UserInstallation=file://" + (temp.Path / used).string();
  const pid_t office = fork();
  if (office == 0) {
    setpgid(0, 0);
    execl("/bin/sh", "sh", "-c", "sleep 60 & wait", argument.c_str(), nullptr);
    _exit(127);
  }
  for (int i = 0; i < 100 && OfficesOn(argument) == 0; ++i) usleep(20000);
  { TOfficeProfile profile; }
  kill(-office, SIGKILL);
  waitpid(office, nullptr, 0);
  std::vector<std::string> left;
  for (const auto &e : fs::directory_iterator(temp.Path)) left.push_back(e.path().filename().string());
  std::sort(left.begin(), left.end());
  std::vector<std::string> kept{running, used, other};
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(left, kept);
}

// Lock files beside the destination: the ones an earlier, killed fill of the
// program left are cleared; one of an office that still has the workbook
// open stops the export with who has it.
TEST(CtapivWorkbook, StaleOwnLocksAreClearedAndAnOpenWorkbookIsNamed) {
  TTempDir dir;
  const std::string templ = dir.File("T.xls"), out = dir.File("out.xls"), lock = dir.File(".~lock.out.xls#");
  WriteBytes(templ, "template bytes");
  WriteBytes(out, "earlier");
  // A process that looks like an office on a profile of the program's.
  const std::string live = "file:///tmp/tallymere-office-1-live" + std::to_string(::getpid());
  const std::string argument = "-env:UserInstallation=" + live;
  const pid_t office = fork();
  if (office == 0) {
    setpgid(0, 0);
    execl("/bin/sh", "sh", "-c", "sleep 60 & wait", argument.c_str(), nullptr);
    _exit(127);
  }
  for (int i = 0; i < 100 && OfficesOn(argument) == 0; ++i) usleep(20000);
  const std::string orphan = dir.File(".out.tmp-Ab12Cd.xls"), orphanLock = dir.File(".~lock..out.tmp-Ab12Cd.xls#");
  struct TCase {
    const char *What;
    std::string Lock, Error;
  } cases[] = {
      {"a killed fill's lock", ",root,vm,16.12.2026 17:50,file:///tmp/tallymere-office-99999-gone12;\n", ""},
      {"a teacher's open workbook", "Ann T,ann,laptop,16.12.2026 09:15,file:///home/ann/.config/libreoffice/4;\n",
       "The workbook " + out +
           " is open in LibreOffice by ann on laptop since 16.12.2026 09:15. Close it there and "
           "export again; if it is not open anywhere, delete its lock file " +
           lock + "."},
      {"a fill still running", ",root,vm,16.12.2026 17:50," + live + ";", "is open in LibreOffice by root on vm"},
  };
  for (const TCase &c : cases) {
    WriteBytes(lock, c.Lock);
    WriteBytes(orphan, "half filled");
    WriteBytes(orphanLock, ",root,vm,16.12.2026 17:50,file:///tmp/tallymere-office-99999-gone34;");
    TCTAPIV_Export workbook;
    if (c.Error.empty()) {
      workbook.Open(templ, out);
      EXPECT_FALSE(fs::exists(lock)) << c.What;
    } else {
      try {
        workbook.Open(templ, out);
        ADD_FAILURE() << c.What;
      } catch (const EUserError &e) {
        EXPECT_NE(std::string(e.what()).find(c.Error), std::string::npos) << e.what();
      }
      EXPECT_EQ(ReadBytes(lock), c.Lock) << c.What;
    }
    EXPECT_EQ(ReadBytes(out), "earlier") << c.What;
    EXPECT_FALSE(fs::exists(orphan) || fs::exists(orphanLock)) << c.What;
  }
  // Fill folders that killed fills left go at the next export; one whose
  // office still runs stays.
  const fs::path staleFill = dir.Path / ".out.xls.fill-Zz9Yy8", liveFill = dir.Path / ".out.xls.fill-Ww7Vv6";
  fs::create_directories(staleFill);
  fs::create_directories(liveFill);
  WriteBytes(staleFill / "out.xls", "half filled");
  WriteBytes(staleFill / ".~lock.out.xls#", ",root,vm,16.12.2026 17:50,file:///tmp/tallymere-office-99999-gone56;");
  WriteBytes(liveFill / ".~lock.out.xls#", ",root,vm,16.12.2026 17:50," + live + ";");
  fs::remove(lock);
  {
    TCTAPIV_Export workbook;
    workbook.Open(templ, out);
  }
  EXPECT_FALSE(fs::exists(staleFill));
  EXPECT_TRUE(fs::exists(liveFill / ".~lock.out.xls#"));
  kill(-office, SIGKILL);
  waitpid(office, nullptr, 0);
}
