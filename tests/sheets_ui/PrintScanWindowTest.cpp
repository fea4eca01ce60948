// The sheet generator window offscreen: its controls, the maxima it shows,
// the key filter, and "Generate Form" through scripted prompts and a
// collecting output.
#include "ReportPageText.h"
#include "TScriptedPrompts.h"
#include "frmScanFormCreate.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {
// Renders each report at letter size and keeps it, ignoring the title, so tests can count
// documents and pages.
class TCollectedOutput : public IReportOutput {
public:
  bool Output(const std::string &, const TReportMaker &make) override {
    Docs.push_back(make(8.5, 11));
    return true;
  }
  std::vector<TReportDoc> Docs;
};

// Prompts and Output are declared before Form. They are therefore built before the window that
// takes them and destroyed after it.
struct TWindow {
  TScriptedPrompts Prompts;
  TCollectedOutput Output;
  TfrmPrintScan Form;
  explicit TWindow(bool diagnostic = false) : Form(Prompts, Output, diagnostic) {}

  // Finds a child widget by object name. If none exists, the failure is recorded and nullptr is
  // still returned.
  template <typename T> T *Get(const char *name) {
    T *w = Form.findChild<T *>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  // Tries a label first, so one helper reads both labels and line edits by object name.
  QString Text(const char *name) {
    if (auto *l = Form.findChild<QLabel *>(name)) return l->text();
    return Get<QLineEdit>(name)->text();
  }
  void Generate() { QTest::mouseClick(Get<QPushButton>("btnGenerateForm"), Qt::LeftButton); }
  void ForClass() { QTest::mouseClick(Get<QPushButton>("btnForClass"), Qt::LeftButton); }
};

// The widgets that only diagnostic mode shows.
const char *const Diagnostics[] = {"edtAMThreshold", "edtRMThreshold", "edtPageWidth",
                                   "btnReadGraphic", "imgView",        "memText"};
} // namespace

// The default window offers digit choices 4 to 9 with 4 selected, 110 questions and the four-digit
// maxima. It hides every diagnostic widget and is 570 by 220.
TEST(PrintScanWindow, StartsWithFourDigitsAndTheirMaxima) {
  TWindow w;
  w.Form.show();
  EXPECT_EQ(w.Form.windowTitle(), "Orvanta : Print, Scan");
  auto *digits = w.Get<QComboBox>("cbxNumDigits");
  ASSERT_EQ(digits->count(), 6);
  EXPECT_EQ(digits->itemText(0), "4");
  EXPECT_EQ(digits->itemText(5), "9");
  EXPECT_EQ(digits->currentText(), "4");
  EXPECT_EQ(w.Text("lblDigitsHint"), "Min 4 : Max 9");
  EXPECT_EQ(w.Text("edtNumQuestions"), "110");
  EXPECT_EQ(w.Text("lblMaxQuestions"), "Max Questions: 330");
  EXPECT_EQ(w.Text("lblMaxPerPage"), "Max Questions Per Page: 110");
  EXPECT_TRUE(w.Get<QPushButton>("btnScanSheets")->isVisible());
  for (const char *name : Diagnostics) EXPECT_FALSE(w.Get<QWidget>(name)->isVisible()) << name;
  EXPECT_EQ(w.Form.size(), QSize(570, 220));
}

// Diagnostic mode shows the extra controls with their starting texts, which makes the window
// taller than the default 220.
TEST(PrintScanWindow, DiagnosticModeKeepsItsControls) {
  TWindow w(true);
  w.Form.show();
  for (const char *name : Diagnostics) EXPECT_TRUE(w.Get<QWidget>(name)->isVisible()) << name;
  EXPECT_EQ(w.Text("edtAMThreshold"), "22");
  EXPECT_EQ(w.Text("edtRMThreshold"), "80");
  EXPECT_EQ(w.Text("edtPageWidth"), "8.5");
  EXPECT_GT(w.Form.height(), 220);
}

// Changing the combo box lowers 330 to nine digits' 300. Going to five digits then keeps 300,
// since 324 allows it.
TEST(PrintScanWindow, DigitCountRewritesMaximaAndLowersTheQuestions) {
  TWindow w;
  w.Get<QLineEdit>("edtNumQuestions")->setText("330");
  w.Get<QComboBox>("cbxNumDigits")->setCurrentText("9");
  EXPECT_EQ(w.Text("edtNumQuestions"), "300");
  EXPECT_EQ(w.Text("lblMaxQuestions"), "Max Questions: 300");
  EXPECT_EQ(w.Text("lblMaxPerPage"), "Max Questions Per Page: 100");
  w.Get<QComboBox>("cbxNumDigits")->setCurrentText("5");
  EXPECT_EQ(w.Text("edtNumQuestions"), "300"); // within the new maximum of 324
  EXPECT_EQ(w.Text("lblMaxQuestions"), "Max Questions: 324");
}

// The key filter drops letters, dot, minus and space but lets Backspace and Delete edit, so typing
// "1a2.-3 x" leaves "123".
TEST(PrintScanWindow, QuestionsEditTakesOnlyDigitsAndBackspace) {
  TWindow w;
  w.Form.show();
  auto *edit = w.Get<QLineEdit>("edtNumQuestions");
  edit->clear();
  edit->setFocus();
  QTest::keyClicks(edit, "1a2.-3 x");
  EXPECT_EQ(edit->text(), "123");
  QTest::keyClick(edit, Qt::Key_Backspace);
  EXPECT_EQ(edit->text(), "12");
  QTest::keyClick(edit, Qt::Key_Home);
  QTest::keyClick(edit, Qt::Key_Delete);
  EXPECT_EQ(edit->text(), "2");
}

// Each failed check shows one message and prints nothing. 111 questions then print two pages
// without adding a message.
TEST(PrintScanWindow, GenerateFormChecksThenPrints) {
  TWindow w;
  w.Get<QLineEdit>("edtNumQuestions")->setText("");
  w.Generate();
  w.Get<QLineEdit>("edtNumQuestions")->setText("331");
  w.Generate();
  EXPECT_EQ(w.Prompts.Messages(), (std::vector<std::string>{"Must have at least one question.",
                                                            "Cannot have more than the maximum number of questions."}));
  EXPECT_TRUE(w.Output.Docs.empty());

  w.Get<QLineEdit>("edtNumQuestions")->setText("111");
  w.Generate();
  ASSERT_EQ(w.Output.Docs.size(), 1u);
  EXPECT_EQ(w.Output.Docs[0].PageCount(), 2);
  EXPECT_EQ(w.Prompts.Messages().size(), 2u);
}

// OnScanSheets is an assignable action. An exception it throws ends up as a prompt message with
// its text instead of leaving the click handler.
TEST(PrintScanWindow, ScanSheetsRunsTheProgramsAction) {
  TWindow w;
  int scans = 0;
  w.Form.OnScanSheets = [&] { ++scans; };
  QTest::mouseClick(w.Get<QPushButton>("btnScanSheets"), Qt::LeftButton);
  EXPECT_EQ(scans, 1);
  w.Form.OnScanSheets = [] { throw std::runtime_error("No scanner is connected."); };
  QTest::mouseClick(w.Get<QPushButton>("btnScanSheets"), Qt::LeftButton);
  EXPECT_EQ(w.Prompts.Messages(), std::vector<std::string>{"No scanner is connected."});
}

// The sample text file holds the line a full read should add, ending in CRLF, which the edit's
// plain text lacks.
TEST(PrintScanWindow, ReadGraphicShowsThePrintedSheetAndAddsItsText) {
  const std::string samples = TALLYMERE_SAMPLES_DIR;
  std::ifstream in(samples + "/printform-5907-300dpi.txt", std::ios::binary);
  std::stringstream expected;
  expected << in.rdbuf();
  TWindow w(true);
  w.Form.show();
  auto *text = w.Get<QPlainTextEdit>("memText");
  auto *view = w.Get<QLabel>("imgView");
  auto click = [&] { QTest::mouseClick(w.Get<QPushButton>("btnReadGraphic"), Qt::LeftButton); };

  // A cancelled file dialog adds no text and leaves the view without a pixmap.
  w.Prompts.Answer(std::nullopt);
  click();
  EXPECT_TRUE(text->toPlainText().isEmpty());
  EXPECT_TRUE(view->pixmap().isNull());

  // Fields that are not numbers read with their defaults.
  w.Get<QLineEdit>("edtAMThreshold")->setText("x");
  w.Get<QLineEdit>("edtRMThreshold")->setText("");
  w.Prompts.Answer(samples + "/printform-5907-300dpi.tif");
  click();
  EXPECT_EQ(text->toPlainText().toStdString() + "\r\n", expected.str());
  EXPECT_FALSE(view->pixmap().isNull());

  // Fewer questions: the right column is not read.
  w.Get<QLineEdit>("edtNumQuestions")->setText("51");
  w.Prompts.Answer(samples + "/printform-5907-300dpi.tif");
  click();
  ASSERT_EQ(text->blockCount(), 2);
  // The 51-question read gives a second block: "S", then the 59 characters that start 60 into the
  // full-run line, then "E".
  EXPECT_EQ(text->document()->findBlockByNumber(1).text().toStdString(),
            "S" + expected.str().substr(1 + 59, 51 + 8) + "E");

  // A greyscale image is refused with an error and adds no text line, yet it still replaces the
  // view, whose pixmap keeps the image's 64-by-80 proportions.
  w.Prompts.Answer(samples + "/printform-grey.tif");
  click();
  EXPECT_EQ(w.Prompts.Messages(), std::vector<std::string>{"Invalid file format, must be bi-tonal (Black an White)"});
  EXPECT_EQ(text->blockCount(), 2);
  EXPECT_NEAR(view->pixmap().height(), view->pixmap().width() * 80.0 / 64, 1); // the grey image is shown
}

namespace {} // namespace

// Reads a tab-separated names file of ID and UTF-8 name with CRLF lines. It prints one page per
// student, with the name and the ID padded to four digits (15 becomes 0015), then the requested
// blank sheets, which carry the test name but no student.
TEST(PrintScanWindow, ForAClassPrintsTheNamesFilesStudentsThenBlankSheets) {
  QTemporaryDir dir;
  const std::string names = dir.filePath("names.txt").toStdString();
  std::ofstream(names, std::ios::binary) << "0427\tZo\xC3\xAB M\xC3\xBCller\r\n15\tBo\r\n";
  TWindow w;
  w.Form.show();
  // The ellipsis is the single character U+2026, and & marks the button's mnemonic.
  EXPECT_EQ(w.Get<QPushButton>("btnForClass")->text(), "For a &Class\u2026");
  EXPECT_EQ(w.Form.size(), QSize(570, 220));
  EXPECT_TRUE(w.Get<QPushButton>("btnForClass")->isVisible());
  w.Get<QLineEdit>("edtTestName")->setText("Unit 3 Quiz");
  w.Get<QSpinBox>("spnBlankSheets")->setValue(1);
  w.Get<QLineEdit>("edtNumQuestions")->setText("20");
  w.Prompts.Answer(names);
  w.ForClass();
  EXPECT_TRUE(w.Prompts.Messages().empty()) << w.Prompts.Messages().front();
  ASSERT_EQ(w.Output.Docs.size(), 1u);
  const TReportDoc &doc = w.Output.Docs[0];
  ASSERT_EQ(doc.PageCount(), 3);
  EXPECT_NE(PageText(doc.Pages()[0]).find("\nZo\xC3\xAB M\xC3\xBCller\n"), std::string::npos);
  EXPECT_NE(PageText(doc.Pages()[1]).find("\n0015\n"), std::string::npos);
  EXPECT_NE(PageText(doc.Pages()[2]).find("\nUnit 3 Quiz\n"), std::string::npos);
  EXPECT_EQ(PageText(doc.Pages()[2]).find("Bo"), std::string::npos);
}

// Each problem gives one error and stops before printing: the generator's checks, then, after the
// file dialog, an ID longer than the sheet's digits, a file without students, or a file that
// cannot be opened. A cancelled dialog ends silently.
TEST(PrintScanWindow, ForAClassChecksBeforeAnythingPrints) {
  QTemporaryDir dir;
  const std::string names = dir.filePath("names.txt").toStdString();
  TWindow w;
  w.Get<QLineEdit>("edtNumQuestions")->setText("0");
  w.ForClass(); // the generator's own checks come first, before the dialog
  w.Get<QLineEdit>("edtNumQuestions")->setText("20");
  w.Prompts.Answer(std::nullopt);
  w.ForClass(); // cancelled: nothing
  // Each temporary std::ofstream truncates the file, so every step reads only what it just wrote.
  std::ofstream(names, std::ios::binary) << "0001\tAnn\r\n12345\tBo\r\n";
  w.Prompts.Answer(names);
  w.ForClass();
  std::ofstream(names, std::ios::binary) << "\r\n";
  w.Prompts.Answer(names);
  w.ForClass();
  w.Prompts.Answer(dir.filePath("missing.txt").toStdString());
  w.ForClass();
  const auto messages = w.Prompts.Messages();
  ASSERT_EQ(messages.size(), 4u);
  EXPECT_EQ(messages[0], "Must have at least one question.");
  EXPECT_NE(messages[1].find("Line 2: the ID \"12345\" has more digits than the sheet's ID of 4 digits."),
            std::string::npos);
  EXPECT_EQ(messages[2], "The names file holds no students.");
  EXPECT_EQ(messages[3].rfind("Cannot open file", 0), 0u) << messages[3];
  // Only message records are checked; the other records, such as the dialog calls, are skipped.
  for (const auto &record : w.Prompts.Records())
    if (record.Call == TPromptRecord::Message) EXPECT_EQ(record.Kind, TMsgKind::Error);
  EXPECT_TRUE(w.Output.Docs.empty());

  // Names the fonts cannot show print all the same, told once.
  std::ofstream(names, std::ios::binary) << "1\t\xCD\xB8\r\n2\tA\xCD\xB8\r\n";
  // Clear drops the earlier records, so the counts below cover this run only.
  w.Prompts.Clear();
  w.Prompts.Answer(names);
  w.ForClass();
  ASSERT_EQ(w.Prompts.Messages().size(), 1u);
  EXPECT_EQ(w.Prompts.Records()[1].Kind, TMsgKind::Warning);
  // A single warning lists every affected line, here 1 and 2, rather than one message per name.
  EXPECT_NE(w.Prompts.Messages()[0].find("lines of the names file: 1, 2."), std::string::npos);
  ASSERT_EQ(w.Output.Docs.size(), 1u);
  // Both students still get their page despite the warning.
  EXPECT_EQ(w.Output.Docs[0].PageCount(), 2);
}
