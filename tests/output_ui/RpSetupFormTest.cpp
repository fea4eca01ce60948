// TfrmOrvantaRPSetupForm offscreen: its controls follow the rules, and OK
// hands the choices to the report run.
#include "OrvantaRpFormSetup.h"
#include "TScriptedPrompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <fstream>
#include <gtest/gtest.h>

namespace {
// Find fetches a child control by object name and type, and throws with the name when it is
// missing. A renamed or retyped control then fails the test with that name, instead of crashing on
// a null pointer.
template <typename T> T *Find(QWidget &w, const char *name) {
  T *c = w.findChild<T *>(name);
  if (!c) throw std::logic_error(std::string("no control ") + name);
  return c;
}
} // namespace

TEST(RpSetupForm, FileOutputWithABrowsedNameAndItsFormat) {
  TRpRunSettings run;
  QPrinter printer;
  TScriptedPrompts prompts;
  TfrmOrvantaRPSetupForm form(run, printer, prompts);
  EXPECT_EQ(form.windowTitle(), "Output Options");
  // Whether any printer exists depends on the machine running the test. So the printer label and
  // the printer radio button are checked against what QPrinterInfo reports, not against a fixed
  // value.
  const bool printers = !QPrinterInfo::availablePrinterNames().isEmpty();
  EXPECT_EQ(Find<QLabel>(form, "PrinterLabel")->text().isEmpty(), false);
  if (!printers) EXPECT_EQ(Find<QLabel>(form, "PrinterLabel")->text(), "No printers installed!");
  EXPECT_EQ(Find<QRadioButton>(form, "PrinterRB")->isEnabled(), printers);
  EXPECT_TRUE(Find<QRadioButton>(form, "PreviewRB")->isChecked());
  // Four output formats are offered. The file name box stays disabled while preview is the
  // destination.
  EXPECT_EQ(Find<QComboBox>(form, "cboxFormat")->count(), 4);
  EXPECT_FALSE(Find<QLineEdit>(form, "editFileName")->isEnabled());

  Find<QRadioButton>(form, "FileRB")->click();
  EXPECT_TRUE(Find<QLineEdit>(form, "editFileName")->isEnabled());
  // A picture for a person to look at when TALLYMERE_SHOTS names a folder.
  if (QByteArray dir = qgetenv("TALLYMERE_SHOTS"); !dir.isEmpty())
    form.grab().save(QString::fromUtf8(dir) + "/output-options.png");
  // With File chosen but no name given yet, OK stays disabled.
  EXPECT_FALSE(Find<QPushButton>(form, "bbtnOK")->isEnabled());
  // The scripted answer is used by the file dialog that the browse button opens. Choosing a name
  // ending in .rtf also switches the format box to RTF.
  prompts.Answer(std::optional<std::string>("/tmp/Class report.rtf"));
  Find<QToolButton>(form, "FileNameSB")->click();
  EXPECT_EQ(Find<QLineEdit>(form, "editFileName")->text(), "/tmp/Class report.rtf");
  EXPECT_EQ(Find<QComboBox>(form, "cboxFormat")->currentText(), "Rich Text Format (RTF)");
  EXPECT_TRUE(Find<QPushButton>(form, "bbtnOK")->isEnabled());
  // The extension is cut off before OK. The saved name is still "/tmp/Class report.rtf", so the
  // chosen format's extension is added back when the settings are taken.
  Find<QLineEdit>(form, "editFileName")->setText("/tmp/Class report");
  Find<QPushButton>(form, "bbtnOK")->click();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_EQ(run.Destination, TRpDestination::File);
  EXPECT_EQ(run.OutputFileName, "/tmp/Class report.rtf");
}

TEST(RpSetupForm, BrowsingToAnExistingFileAsksBeforeTakingIt) {
  QTemporaryDir dir;
  const std::string existing = dir.filePath("Unit 3.pdf").toStdString(), bare = dir.filePath("Unit 3").toStdString();
  std::ofstream(existing) << "last week's report";
  TRpRunSettings run;
  QPrinter printer;
  TScriptedPrompts prompts;
  TfrmOrvantaRPSetupForm form(run, printer, prompts);
  Find<QRadioButton>(form, "FileRB")->click();
  auto *name = Find<QLineEdit>(form, "editFileName");
  // Declined, the name stays as it was; a bare name counts with the format's extension.
  for (const std::string &chosen : {existing, bare}) {
    // Each browse uses two scripted answers, in order: the chosen path, then the reply to the
    // overwrite question.
    prompts.Answer(std::optional<std::string>(chosen)).Answer(TMsgResult::No);
    Find<QToolButton>(form, "FileNameSB")->click();
    EXPECT_EQ(name->text(), "") << chosen;
  }
  prompts.Answer(std::optional<std::string>(existing)).Answer(TMsgResult::Yes);
  Find<QToolButton>(form, "FileNameSB")->click();
  EXPECT_EQ(name->text().toStdString(), existing);
  // The same question is asked three times: twice declined in the loop, once accepted. No pending
  // answers means every scripted answer was used.
  EXPECT_EQ(prompts.Messages(), std::vector<std::string>(3, "File already exists.  Are you sure that you want to "
                                                            "overwrite it?"));
  EXPECT_EQ(prompts.PendingAnswers(), 0u);
}

TEST(RpSetupForm, CancelCancelsTheRun) {
  TRpRunSettings run;
  QPrinter printer;
  TScriptedPrompts prompts;
  TfrmOrvantaRPSetupForm form(run, printer, prompts);
  // Cancel rejects the dialog and records the cancellation in the run settings.
  Find<QPushButton>(form, "CancelBB")->click();
  EXPECT_EQ(form.result(), QDialog::Rejected);
  EXPECT_TRUE(run.Cancelled);
}
