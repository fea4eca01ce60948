// The recognition settings dialog shown without a modal loop, typed into
// and closed with its buttons.
#include "TScriptedPrompts.h"
#include "TestSession.h"
#include "fmSetupRecog.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// Looks the button up by object name; the result is null when no child has that name.
QPushButton *Button(QWidget &w, const char *name) { return w.findChild<QPushButton *>(name); }
} // namespace

TEST(RSetup, LayoutTextsCaptionAndDefaultButton) {
  TfrmRSetup form;
  EXPECT_EQ(form.windowTitle(), "Orvanta Reconition Setup");
  EXPECT_EQ(form.edtAMThreshold()->text(), "15");
  EXPECT_EQ(form.edtRMThreshold()->text(), "85");
  EXPECT_EQ(form.edtPageWidth()->text(), "8.5");
  // The default button is the one Enter presses in a dialog.
  EXPECT_TRUE(Button(form, "btnOK")->isDefault());
  // Equal minimum and maximum sizes mean the window cannot be resized.
  EXPECT_EQ(form.minimumSize(), form.maximumSize()); // fixed border
}

TEST(RSetup, TypingKeepsDigitsAndPointOnlyAndOkTakesTheTexts) {
  TScriptedPrompts prompts;
  TSilentSound sound;
  TestSession session(prompts, sound);
  TfrmRSetup form;
  // The session's values replace the laid-out defaults: 22 and 70 in place of 15 and 85.
  form.SetTexts(RecogSettingsTexts(session));
  EXPECT_EQ(form.edtAMThreshold()->text(), "22");
  EXPECT_EQ(form.edtRMThreshold()->text(), "70");
  form.show();
  form.edtPageWidth()->clear();
  // Only digits and a point are kept, so typing "7x.5 in" leaves "7.5".
  QTest::keyClicks(form.edtPageWidth(), "7x.5 in");
  EXPECT_EQ(form.edtPageWidth()->text(), "7.5");
  form.edtAMThreshold()->setFocus();
  form.edtAMThreshold()->selectAll();
  // Select-all then Backspace leaves the field empty.
  QTest::keyClick(form.edtAMThreshold(), Qt::Key_Backspace);
  // None of "-abc" is accepted, so the field keeps "70".
  QTest::keyClicks(form.edtRMThreshold(), "-abc");
  QTest::mouseClick(Button(form, "btnOK"), Qt::LeftButton);
  EXPECT_EQ(form.result(), QDialog::Accepted);
  ApplyRecogSettingsTexts(session, form.Texts());
  EXPECT_EQ(session.PageWidth, 7.5);
  EXPECT_EQ(session.AMThreshold, 15); // cleared: its fallback
  EXPECT_EQ(session.RMThreshold, 70);
}

TEST(RSetup, CancelRejects) {
  TfrmRSetup form;
  form.show();
  // Cancel discards what was typed; only the dialog's result is checked.
  QTest::keyClicks(form.edtAMThreshold(), "9");
  QTest::mouseClick(Button(form, "btnCancel"), Qt::LeftButton);
  EXPECT_EQ(form.result(), QDialog::Rejected);
}
