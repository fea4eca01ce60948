// The wizard's pages as their forms lay them out: the controls carry the
// names the rest of the program and the profiles speak of, and Enter in an
// edit never presses a page button.
#include "WizardFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

// Each named control must exist and be of the widget class its kind stands for.
TEST(WizardForms, ControlsCarryTheirNamesAndKinds) {
  TWizardFixture f;
  // Each name is looked up and cast by probe to that kind's class; a missing control and a control
  // of another class both give null, and the failure message carries the kind and the name.
  auto expect = [&](const char *kind, std::initializer_list<const char *> names, auto probe) {
    for (const char *name : names) EXPECT_NE(probe(f.W->Control(name)), nullptr) << kind << " " << name;
  };
  expect("edit",
         {"edtTestName", "edtTestID", "edtDate", "edtQty", "edtFormQty", "edtFormDigits", "edtNamesC", "edtOddA",
          "edtEvenF", "edtDefPoint", "edtFileName", "edtImage", "edtNames"},
         [](QWidget *w) { return qobject_cast<QLineEdit *>(w); });
  expect("list", {"edtFormNo", "cbDecimals", "cbxPrintScanTo", "cbExport"},
         [](QWidget *w) { return qobject_cast<QComboBox *>(w); });
  expect("check box",
         {"cbSoundOn", "cbNamesC", "cbFieldNamesC", "cbPrintScan", "cbQuotes", "cbZeros", "cbSumOverall",
          "cbStdOverall", "cbStdCorrect", "cbNames", "cbFieldNames"},
         [](QWidget *w) { return qobject_cast<QCheckBox *>(w); });
  expect("grid", {"dbgNamesC", "dbgMaster", "dbgData", "dbgErrors", "dbgNames"},
         [](QWidget *w) { return qobject_cast<QTableView *>(w); });
  expect("button",
         {"btnProfile", "btnRecogSettings", "btnDefault",   "btnNamesC",       "btnSetAll",     "btnGroupSetup",
          "btnPenalty", "btnClearValues",   "btnGetMaster", "btnDeleteRecord", "btnGetStudent", "btnTestSets",
          "btnExport",  "btnSummary",       "btnReports",   "btnAReport",      "BitBtn2",       "BitBtn3",
          "btnImage",   "btnClearImage",    "btnNames",     "btnDone"},
         [](QWidget *w) { return qobject_cast<QPushButton *>(w); });
  // The six pages repeat the same frame controls with the page index appended, so page 2 must have
  // lblHeading2, btnAbout2, btnExit2 and btnBack2; these are only checked to exist, not for their
  // class.
  for (int page = 0; page < 6; ++page)
    for (const char *frame : {"lblHeading%1", "btnAbout%1", "btnExit%1", "btnBack%1"})
      EXPECT_NE(f.W->Control(QString(frame).arg(page)), nullptr) << frame << " " << page;
}

TEST(WizardForms, EnterInAnEditPressesNoButton) {
  TWizardFixture f;
  f.Show();
  // Return activates a push button that is default or auto-default, so every push button of the
  // shown window must have both off.
  for (QPushButton *b : f.W->findChildren<QPushButton *>())
    EXPECT_FALSE(b->autoDefault() || b->isDefault()) << b->objectName().toStdString();
  f.Type("edtTestName", "Math");
  f.Type("edtQty", "4");
  // The name and quantity are valid here, so the unchanged page, the still visible window and the
  // empty prompt record together show that Return triggered nothing.
  QTest::keyClick(f.W->Control("edtQty"), Qt::Key_Return);
  EXPECT_EQ(f.L().Page, wpConfiguration);
  EXPECT_TRUE(f.W->isVisible());
  EXPECT_TRUE(f.Prompts.Records().empty());
}
