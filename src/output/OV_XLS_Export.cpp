/*
 * Fills a copy of a spreadsheet template with each student's wrong answers by handing
 * LibreOffice's Python bridge a job, then moves the filled copy into the destination's place. Open
 * reads the template, resolves the destination, checks locks and write access, and writes the copy
 * into a fresh fill folder. AddStudent only queues cells in FCells. Finish turns the queue into a
 * JSON job, runs the embedded script under a time limit, and renames the result onto a TSafeFile's
 * temporary path before committing. The fill folder and copy path are shared state that
 * DropFillFolder clears on failure, on success and in the destructor, so the calls must come as
 * Open, any number of AddStudent, then Finish.
 */
#include "OV_XLS_Export.h"

#include "EUserError.h"
#include "OV_XLS_FillScript.h"
#include "ProcessGroup.h"
#include "ProgramFolder.h"
#include "SafeFile.h"
#include "TestSession.h"
#include "TextEncoding.h"
#include "uExportNames.h"
#include "uExportRecords.h"
#include "uOfficeLocks.h"
#include "uOfficeProfile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
// Each byte becomes two lowercase hex digits, high nibble first: byte 0x4A gives "4a". Any path,
// password or cell text, quotes and backslashes included, therefore travels through the JSON job
// as plain ASCII.
std::string Hex(const std::string &bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) out += digits[c >> 4], out += digits[c & 15];
  return out;
}

std::string ReadTemplate(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::error_code ec;
  // A folder is refused with the same message as a file that cannot be opened.
  if (!in || fs::is_directory(path, ec)) throw EUserError("Cannot open file " + path);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  // bad() catches a read error after a successful open.
  if (in.bad()) throw EUserError("Cannot open file " + path);
  return bytes.str();
}

// The helper's last "ERROR: " line, or a message of our own.
std::string FailureMessage(const TProcessResult &r) {
  // Exit status 127 is reported like a helper that never started: as the Python program or its
  // bridge missing.
  if (!r.Started || r.ExitCode == 127)
    return "The spreadsheet export needs " + TCTAPIV_Export::PythonProgram +
           " with LibreOffice's Python bridge (python3-uno).";
  if (r.TimedOut) return "LibreOffice did not finish filling the workbook in time and was ended.";
  // A negative exit code is reported as the office having been ended.
  if (r.ExitCode < 0) return "LibreOffice was ended before it finished filling the workbook.";
  // Only text after the last "ERROR: " is kept, with trailing CR and LF removed: an Err of
  // "warn\nERROR: sheet locked\r\n" gives "sheet locked".
  const size_t at = r.Err.rfind("ERROR: ");
  if (at == std::string::npos)
    return "LibreOffice could not fill the workbook (exit status " + std::to_string(r.ExitCode) + ").";
  std::string message = r.Err.substr(at + 7);
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r')) message.pop_back();
  return message;
}
} // namespace

TCTAPIV_Export::TCTAPIV_Export(std::string sheetPassword) : FPassword(std::move(sheetPassword)) {}

TCTAPIV_Export::~TCTAPIV_Export() { DropFillFolder(); }

void TCTAPIV_Export::Open(const std::string &templatePath, const std::string &destination) {
  // A blank template path falls back to the default template in the program folder.
  const std::string source = TrimBlanks(templatePath).empty() ? ProgramFolderFile(kDefaultTemplateName) : templatePath;
  // The whole template is read before anything is written, so a destination
  // naming the template itself cannot empty it.
  const std::string bytes = ReadTemplate(source);
  std::error_code ec;
  FDestination = destination;
  // When the destination is a folder, the template's file name is used inside it: destination
  // "/out" with template "/t/book.xls" gives "/out/book.xls".
  if (fs::is_directory(destination, ec)) FDestination = (fs::path(destination) / fs::path(source).filename()).string();
  RemoveStaleOwnLocks(fs::path(FDestination).parent_path().string());
  RefuseWorkbookOpenElsewhere(FDestination);
  CheckWriteTarget(FDestination);
  // A second Open on the same object drops the earlier fill folder instead of leaving it behind.
  DropFillFolder();
  FFillFolder = MakeFillFolder(FDestination);
  FCopy = (fs::path(FFillFolder) / fs::path(FDestination).filename()).string();
  // If the copy cannot be written, the new fill folder is removed before the error propagates.
  try {
    WriteFileSafely(FCopy, bytes);
  } catch (...) {
    DropFillFolder();
    throw;
  }
}

std::string TCTAPIV_Export::WorkbookPath() const { return FCopy; }

void TCTAPIV_Export::DropFillFolder() {
  std::error_code ec;
  if (!FFillFolder.empty()) fs::remove_all(FFillFolder, ec);
  FFillFolder.clear();
  FCopy.clear();
}

void TCTAPIV_Export::AddStudent(const std::string &idText, const std::string &name, int n,
                                const std::vector<std::string> &key, const std::vector<std::string> &answers) {
  // Students take columns from 6 on, so the first student gets 6 and the second 7. Row 4 holds
  // "ID-name" and question q lands in row q + 9, so question 1 is row 10.
  const int column = ++FStudents + 5;
  Set(4, column, idText + "-" + name);
  for (int q = 1; q <= n; ++q) {
    // An answer past the end of answers counts as empty. An empty answer becomes " " and a longer
    // one keeps only its first character. With key "B", answer "BD" gives "B" and no cell, while
    // an empty answer writes a blank.
    const std::string &answer = q <= int(answers.size()) ? answers[q - 1] : std::string();
    const std::string a = answer.empty() ? " " : answer.substr(0, 1);
    if (a != (q <= int(key.size()) ? key[q - 1] : std::string())) Set(q + 9, column, a);
  }
}

// Texts reach the office as UTF-8, by the program's one rule for bytes read.
std::string TCTAPIV_Export::JobText(const std::string &profile) const {
  // The file path and profile folder are hex-encoded as held. The password and cell texts pass
  // through Utf8OrWindows1252 first.
  std::string job = "{\"file\": \"" + Hex(FCopy) + "\", \"profile\": \"" + Hex(profile) +
                    "\", \"program\": " + std::to_string(::getpid()) + ", \"password\": \"" +
                    Hex(Utf8OrWindows1252(FPassword)) + "\", \"sheet\": 9, \"cells\": [";
  for (size_t i = 0; i < FCells.size(); ++i)
    job += (i ? ", [" : "[") + std::to_string(FCells[i].Row) + ", " + std::to_string(FCells[i].Column) + ", \"" +
           Hex(Utf8OrWindows1252(FCells[i].Text)) + "\"]";
  return job + "]}";
}

void TCTAPIV_Export::Finish() {
  // This also raises after an earlier Finish, because every Finish path clears FCopy.
  if (FCopy.empty()) throw EUserError("The workbook " + FDestination + " was not opened for filling.");
  TProcessResult r;
  {
    // Whatever way the fill ends, no office outlives it and its profile goes.
    TOfficeProfile profile;
    // The run is limited to FillSeconds. The profile object ends at the closing brace, before the
    // result is examined.
    r = RunProcessGroup({PythonProgram, "-c", kXlsFillScript}, JobText(profile.Folder()), FillSeconds);
  }
  // Queued cells are cleared whether or not the fill succeeded.
  FCells.clear();
  // Any failed, unstarted or timed-out run drops the fill folder, so the destination is never
  // touched.
  if (!r.Started || r.TimedOut || r.ExitCode != 0) {
    DropFillFolder();
    throw EUserError(FailureMessage(r));
  }
  try {
    TSafeFile target(FDestination);
    // The fill folder lies beside the destination, so the rename moves the filled copy onto the
    // safe file's temporary path. Commit then puts it in the destination's place.
    if (::rename(FCopy.c_str(), target.TemporaryPath().c_str()) != 0)
      throw EUserError(CannotWriteFileMessage(FDestination, std::strerror(errno)));
    target.Commit();
  } catch (...) {
    DropFillFolder();
    throw;
  }
  // On success, the fill folder still holds LibreOffice's leftovers and goes as well.
  DropFillFolder();
}

void WriteCtapivExcelExport(TestSession &s, const std::string &destination, const std::string &templatePath,
                            const std::string &sheetPassword) {
  TCTAPIV_Export workbook(sheetPassword);
  workbook.Open(templatePath, destination);
  const int n = s.RelevantQuestions;
  // Each student becomes one column, in the order ForEachStudentById visits them. The key is
  // rebuilt for every student.
  ForEachStudentById(s, [&](int64_t id) {
    std::vector<std::string> key, answers;
    for (int q = 1; q <= n; ++q) key.push_back(KeyAnswer(s, q)), answers.push_back(StudentAnswer(s, q));
    workbook.AddStudent(ExportIdText(s, id, true), s.StudentName(id), n, key, answers);
  });
  workbook.Finish();
}
