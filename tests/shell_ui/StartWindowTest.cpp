// The start window's buttons and the about box, with windows looked at
// instead of run modally.
#include "TScriptedPrompts.h"
#include "TraceLog.h"
#include "fmAbout.h"
#include "fmTestMain.h"
#include "uEdition.h"

#include <QDialog>
#include <QPushButton>
#include <gtest/gtest.h>

TEST(StartWindow, ButtonsTraceConfirmAndOpenTheirWindows) {
  std::vector<std::string> trace;
  // Trace lines are collected in memory. The sink is removed only after the window is destroyed,
  // so its closing line is caught as well.
  SetTraceSink([&](const std::string &l) { trace.push_back(l); });
  TScriptedPrompts prompts;
  TSilentSound sound;
  int ended = 0;
  std::vector<QString> opened;
  {
    TfrmMain main(prompts, sound, "");
    main.EndApplication = [&] { ++ended; };
    // ExecDialog replaces running the dialog modally. Each dialog's title is noted, and the dialog
    // is closed as accepted.
    main.ExecDialog = [&](QDialog &d) {
      opened.push_back(d.windowTitle());
      if (auto *about = qobject_cast<TfrmAbout *>(&d)) {
        EXPECT_EQ(about->ProgramNameText(), "shell_ui_tests");
        EXPECT_TRUE(about->VersionText().startsWith("Version "));
      }
      d.done(QDialog::Accepted);
      return 1;
    };
    main.show();
    EXPECT_EQ(main.windowTitle().toStdString(), EditionTexts(IsMainEdition()).StartCaption);
    // The No answer declines the exit, so EndApplication is not called. The Yes answer after it
    // calls it once.
    prompts.Answer(TMsgResult::No);
    main.findChild<QPushButton *>("btnExit")->click();
    EXPECT_EQ(ended, 0);
    prompts.Answer(TMsgResult::Yes);
    main.findChild<QPushButton *>("btnExit")->click();
    EXPECT_EQ(ended, 1);
    main.AboutClicked();
    // The print dialog is the second one opened, and only its count is checked.
    main.PrintClicked();
  }
  SetTraceSink(nullptr);
  EXPECT_EQ(prompts.Messages(),
            (std::vector<std::string>{"Are you sure you want to exit?", "Are you sure you want to exit?"}));
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0].toStdString(), EditionTexts(IsMainEdition()).AboutCaption);
  // The order is the window being shown, two exit clicks, the about box opening and closing, and
  // finally the window's destruction.
  EXPECT_EQ(trace, (std::vector<std::string>{"Application Show Main Form", "Click Exit", "Click Exit", "Click About",
                                             "Close About Window", "Close Main Form"}));
}
