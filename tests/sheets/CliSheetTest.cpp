// tallymere-cli sheet, run as a program: a PDF that pdfinfo accepts with one
// page per sheet, and the generator's messages on stderr.
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
struct TRun {
  int Exit;
  std::string Out, Err;
};

TRun Run(const QString &program, const QStringList &args) {
  QProcess p;
  p.start(program, args);
  p.waitForFinished(60000);
  return {p.exitCode(), p.readAllStandardOutput().toStdString(), p.readAllStandardError().toStdString()};
}

TRun Cli(const QStringList &args) { return Run(TALLYMERE_BIN_DIR "/tallymere-cli", QStringList{"sheet"} + args); }

int PdfInfoPages(const QString &path) {
  TRun info = Run("pdfinfo", {path});
  EXPECT_EQ(info.Exit, 0) << info.Err;
  auto at = info.Out.find("Pages:");
  return at == std::string::npos ? -1 : std::stoi(info.Out.substr(at + 6));
}
} // namespace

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
  for (auto [digits, questions, message] : std::vector<std::tuple<const char *, const char *, std::string>>{
           {"3", "10", "Invalid number of digits selected for ID number."},
           {"4", "0", "Must have at least one question."},
           {"9", "301", "Cannot have more than the maximum number of questions."}}) {
    TRun r = Cli({"--digits", digits, "--questions", questions, "--out", out});
    EXPECT_NE(r.Exit, 0);
    EXPECT_NE(r.Err.find(message), std::string::npos) << r.Err;
    EXPECT_FALSE(QFile::exists(out));
  }
  TRun missing = Cli({"--digits", "4"});
  EXPECT_EQ(missing.Exit, 64);
  EXPECT_NE(missing.Err.find("Usage: tallymere-cli sheet"), std::string::npos);
  // A stray word (a second file name, a mistyped option) writes nothing.
  TRun stray = Cli({"--digits", "4", "--questions", "10", "--out", out, "extra"});
  EXPECT_EQ(stray.Exit, 64);
  EXPECT_NE(stray.Err.find("unexpected argument \"extra\""), std::string::npos) << stray.Err;
  EXPECT_FALSE(QFile::exists(out));
}
