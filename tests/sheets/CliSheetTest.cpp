// tallymere-cli sheet, run as a program: a PDF that pdfinfo accepts with one
// page per sheet, and the generator's messages on stderr; sheets for a class
// whose pages hold each student's name and score under the student's ID.
#include "PdfTestPages.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>

namespace {
struct TRun {
  int Exit;
  std::string Out, Err;
};

// An empty folder leaves the child in the test's own working directory. Output is read only after
// the wait, which lasts up to 60 seconds.
TRun RunProgram(const QString &program, const QStringList &args, const QString &folder = {}) {
  QProcess p;
  p.setWorkingDirectory(folder);
  p.start(program, args);
  p.waitForFinished(60000);
  return {p.exitCode(), p.readAllStandardOutput().toStdString(), p.readAllStandardError().toStdString()};
}

TRun Cli(const QStringList &args) {
  // TALLYMERE_BIN_DIR is a string literal, so it joins the path at compile time. Every call runs
  // the "sheet" subcommand.
  return RunProgram(TALLYMERE_BIN_DIR "/tallymere-cli", QStringList{"sheet"} + args);
}

// Takes the number after "Pages:" in pdfinfo's output. std::stoi skips the spaces before it, and
// -1 means the line was missing.
int PdfInfoPages(const QString &path) {
  TRun info = RunProgram("pdfinfo", {path});
  EXPECT_EQ(info.Exit, 0) << info.Err;
  auto at = info.Out.find("Pages:");
  return at == std::string::npos ? -1 : std::stoi(info.Out.substr(at + 6));
}
} // namespace

// The expected counts: 110 questions on a 4-digit sheet fit one page, 111 need a second, and 300
// with 9 digits need three.
TEST(CliSheet, WritesOnePdfPagePerSheet) {
  QTemporaryDir dir;
  for (auto [digits, questions, pages] :
       std::vector<std::tuple<const char *, const char *, int>>{{"4", "110", 1}, {"4", "111", 2}, {"9", "300", 3}}) {
    QString out = dir.filePath(QString("s%1-%2.pdf").arg(digits, questions));
    TRun r = Cli({"--digits", digits, "--questions", questions, "--out", out});
    ASSERT_EQ(r.Exit, 0) << r.Err;
    EXPECT_EQ(PdfInfoPages(out), pages) << digits << "/" << questions;
  }
}

TEST(CliSheet, RefusedRequestsGiveTheGeneratorsMessages) {
  QTemporaryDir dir;
  QString out = dir.filePath("x.pdf");
  // Each refused request must exit nonzero, print the generator's own message on stderr, and leave
  // no PDF behind.
  for (auto [digits, questions, message] : std::vector<std::tuple<const char *, const char *, std::string>>{
           {"3", "10", "Invalid number of digits selected for ID number."},
           {"4", "0", "Must have at least one question."},
           {"9", "301", "Cannot have more than the maximum number of questions."}}) {
    TRun r = Cli({"--digits", digits, "--questions", questions, "--out", out});
    EXPECT_NE(r.Exit, 0);
    EXPECT_NE(r.Err.find(message), std::string::npos) << r.Err;
    EXPECT_FALSE(QFile::exists(out));
  }
  // Without --questions and --out the run is a usage fault: exit 64 with the usage text.
  TRun missing = Cli({"--digits", "4"});
  EXPECT_EQ(missing.Exit, 64);
  EXPECT_NE(missing.Err.find("Usage: tallymere-cli sheet"), std::string::npos);
  // A stray word (a second file name, a mistyped option) writes nothing.
  TRun stray = Cli({"--digits", "4", "--questions", "10", "--out", out, "extra"});
  EXPECT_EQ(stray.Exit, 64);
  EXPECT_NE(stray.Err.find("unexpected argument \"extra\""), std::string::npos) << stray.Err;
  EXPECT_FALSE(QFile::exists(out));
}

namespace {
// A class of 30 as teachers' files hold them: IDs with leading zeros,
// accented Latin, Greek, Cyrillic, Hebrew and Arabic names, one name far too
// long for its field.
const std::string LongName = "Maximiliana Alexandrina Konstantinopoulou-Featherstonehaugh von Hohenzollern";
// File order is page order: page p must hold Class30[p].
const std::vector<std::pair<std::string, std::string>> Class30{
    {"0007", "José Álvarez"},     {"0042", "Zoë Müller"},     {"0100", "François Lefèvre"},
    {"0999", "Søren Kierkegård"}, {"1000", "Łukasz Żółć"},    {"1234", "Αλέξανδρος Παπαδόπουλος"},
    {"2001", "Дмитрий Иванов"},   {"2002", "محمد العلي"},     {"2003", "דוד כהן"},
    {"2004", "Nguyễn Thị Hương"}, {"2005", LongName},         {"3001", "Ana Ñúñez"},
    {"3002", "Çağla Öztürk"},     {"3003", "İlker Şahin"},    {"3004", "Þórunn Guðmundsdóttir"},
    {"3005", "Ærlig Åse"},        {"4001", "Jürgen Groß"},    {"4002", "Zsófia Kővári"},
    {"4003", "Chloé Brontë"},     {"4004", "Noël Coward"},    {"5001", "Олена Шевченко"},
    {"5002", "Γιώργος Νικολάου"}, {"5003", "Amélie Poulain"}, {"5004", "Björn Borg"},
    {"6001", "Antonín Dvořák"},   {"6002", "Peter Ružička"},  {"7001", "Ioana Mărgărit"},
    {"8001", "Saoirse Ó Briain"}, {"9000", "Mia Wong"},       {"9999", "Ahmet Yılmaz"}};

// Writes tab-separated lines ending in CRLF, in binary mode so no newline translation happens.
// Each call overwrites names.txt in the folder.
std::string WriteNames(const QTemporaryDir &dir, const std::vector<std::pair<std::string, std::string>> &lines) {
  const std::string path = dir.filePath("names.txt").toStdString();
  std::ofstream out(path, std::ios::binary);
  for (const auto &[id, name] : lines) out << id << "\t" << name << "\r\n";
  return path;
}

// Text read back from a PDF compares by its compatibility form without
// direction marks: joined Arabic letters come back as their presentation
// forms, right-to-left runs wrapped in embedding marks.
QString Comparable(const std::string &text) {
  // Compatibility normalisation folds Arabic presentation forms back to the plain letters written
  // in the names file.
  QString s = QString::fromStdString(text).normalized(QString::NormalizationForm_KC);
  // Removes the LRM and RLM marks, the embeddings and overrides U+202A to U+202E, and the isolates
  // U+2066 to U+2069.
  s.remove(QRegularExpression(QStringLiteral("[\\x{200E}\\x{200F}\\x{202A}-\\x{202E}\\x{2066}-\\x{2069}]")));
  return s;
}

// Collects, for each newline-terminated line of the score output, the text before its first tab. A
// last line without a newline is not read.
std::vector<std::string> ScoredIds(const std::string &scoreOutput) {
  std::vector<std::string> ids;
  size_t start = 0;
  for (size_t end; (end = scoreOutput.find('\n', start)) != std::string::npos; start = end + 1)
    ids.push_back(scoreOutput.substr(start, scoreOutput.find('\t', start) - start));
  return ids;
}
} // namespace

TEST(CliClassSheet, ThirtyStudentsGetAPageEachThatScoresUnderTheirOwnId) {
  QTemporaryDir dir;
  const QString names = QString::fromStdString(WriteNames(dir, Class30)), pdf = dir.filePath("class.pdf");
  // 50 questions fit one page per student, so 30 names give 30 pages. Nothing may be written to
  // stderr, because every name here has a glyph.
  TRun r = Cli({"--digits", "4", "--questions", "50", "--names", names, "--test-name", "Unit 3 Quiz", "--out", pdf});
  ASSERT_EQ(r.Exit, 0) << r.Err;
  EXPECT_EQ(r.Err, "");
  ASSERT_EQ(PdfPageCount(pdf.toStdString()), 30);
  for (int p = 0; p < 30; ++p) {
    const QString text = Comparable(PdfPageText(pdf.toStdString(), p));
    const auto &[id, name] = Class30[p];
    EXPECT_TRUE(text.contains("Unit 3 Quiz")) << p;
    EXPECT_TRUE(text.contains(QString::fromStdString(id))) << p;
    // The long name must appear cut: its first 30 characters are present but the whole name is
    // not.
    if (name == LongName) {
      EXPECT_TRUE(text.contains(QString::fromStdString(name.substr(0, 30)))) << text.toStdString();
      EXPECT_FALSE(text.contains(QString::fromStdString(name))) << "not cut to its field";
    } else {
      EXPECT_TRUE(text.contains(Comparable(name))) << name << " on page " << p + 1 << ":\n" << text.toStdString();
    }
  }

  // Scored as the students' own sheets against a blank key: every page
  // reads its student's ID, each once.
  TRun master = Cli({"--digits", "4", "--questions", "50", "--out", dir.filePath("master.pdf")});
  ASSERT_EQ(master.Exit, 0) << master.Err;
  // Runs from the temporary folder so that the relative names master.pdf and class.pdf resolve
  // there.
  TRun score =
      RunProgram(TALLYMERE_BIN_DIR "/tallymere-cli",
                 {"score", "--form", "33004", "--questions", "50", "--master", "master.pdf", "class.pdf"}, dir.path());
  ASSERT_EQ(score.Exit, 0) << score.Err;
  std::vector<std::string> expected;
  for (const auto &line : Class30) expected.push_back(line.first);
  // The scorer's output is compared against the IDs in sorted order, so each ID must appear
  // exactly once.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(ScoredIds(score.Out), expected) << score.Out << score.Err;
}

TEST(CliClassSheet, StudentsGetAllTheirPagesThenTheBlankSetsFollow) {
  QTemporaryDir dir;
  // The empty middle line is skipped. With 200 questions each set takes two pages: 2 students x 2
  // + 2 blank sets x 2 = 8 pages.
  const QString names = QString::fromStdString(WriteNames(dir, {{"17", "Ann Lee"}, {"", ""}, {"0042", "Bo"}}));
  const QString pdf = dir.filePath("class.pdf");
  TRun r = Cli({"--digits", "4", "--questions", "200", "--names", names, "--blank", "2", "--out", pdf});
  ASSERT_EQ(r.Exit, 0) << r.Err;
  EXPECT_NE(r.Out.find("8 pages for 2 students and 2 blank"), std::string::npos) << r.Out;
  ASSERT_EQ(PdfPageCount(pdf.toStdString()), 8);
  const char *expected[] = {"Ann Lee", "Ann Lee", "Bo", "Bo"};
  for (int p = 0; p < 8; ++p) {
    const std::string text = PdfPageText(pdf.toStdString(), p);
    if (p < 4)
      EXPECT_NE(text.find(std::string("Name: ") + expected[p]), std::string::npos) << p << text;
    else
      EXPECT_EQ(text.find("Ann Lee"), std::string::npos) << p;
  }
  // "17" is padded to "0017", and the ID also appears on the student's second page.
  EXPECT_NE(PdfPageText(pdf.toStdString(), 1).find("0017"), std::string::npos);
}

TEST(CliClassSheet, FaultyLinesStopTheRunAndUnshownNamesAreToldOnce) {
  QTemporaryDir dir;
  const QString pdf = dir.filePath("class.pdf");
  QString names = QString::fromStdString(WriteNames(dir, {{"0001", "Ann"}, {"0002", "Bo"}, {"12345", "Cy"}}));
  // A faulty names line exits with 1, not the usage code 64, and no PDF is written.
  TRun refused = Cli({"--digits", "4", "--questions", "10", "--names", names, "--out", pdf});
  EXPECT_EQ(refused.Exit, 1);
  EXPECT_NE(refused.Err.find("Line 3: the ID \"12345\" has more digits than the sheet's ID of 4 digits."),
            std::string::npos)
      << refused.Err;
  EXPECT_FALSE(QFile::exists(pdf));
  // A non-numeric or too-large --blank count, and --blank without --names, are usage faults.
  for (const QStringList &bad : {QStringList{"--blank", "x"}, QStringList{"--blank", "1000"}}) {
    TRun r = Cli(QStringList{"--digits", "4", "--questions", "10", "--names", names, "--out", pdf} + bad);
    EXPECT_EQ(r.Exit, 64) << r.Err;
  }
  EXPECT_EQ(Cli({"--digits", "4", "--questions", "10", "--blank", "2", "--out", pdf}).Exit, 64);
  EXPECT_FALSE(QFile::exists(pdf));

  const std::string unassigned = "\xCD\xB8"; // U+0378, in no font
  names = QString::fromStdString(WriteNames(dir, {{"1", "Ann" + unassigned}, {"2", "Bo"}, {"3", unassigned}}));
  TRun told = Cli({"--digits", "4", "--questions", "10", "--names", names, "--out", pdf});
  EXPECT_EQ(told.Exit, 0) << told.Err;
  EXPECT_EQ(PdfPageCount(pdf.toStdString()), 3);
  EXPECT_EQ(told.Err,
            "Some characters have no glyph in the fonts installed: each of them prints as an empty square, the rest "
            "of the text as written.\r\nNames on these lines of the names file: 1, 3.\n");
}
