// The real prompts: a message box with the caption, text, symbol and
// buttons asked for, answered here by clicking as a user would.
#include "TQtPrompts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
// What the message box showed, copied by the timer callback while the box is open, so the test can
// check it after Message has returned.
struct TSeenBox {
  QString Title, Text;
  QMessageBox::Icon Icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons Buttons;
};

// Clicks `answer` on the next message box and notes what it showed.
void ClickSoon(QMessageBox::StandardButton answer, TSeenBox &seen) {
  // The timer has to be queued before Message is called, because Message blocks in the box's modal
  // loop until a button is clicked. The 50 ms callback then runs inside that loop. `seen` is
  // captured by reference, so it must outlive the click.
  QTimer::singleShot(50, [answer, &seen] {
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    // If the active modal widget is not a message box, nothing is clicked and `seen` keeps
    // whatever it held before.
    if (!box) return;
    seen = {box->windowTitle(), box->text(), box->icon(), box->standardButtons()};
    box->button(answer)->click();
  });
}
} // namespace

TEST(QtPrompts, MessageBoxesShowKindAndButtonsAndReturnTheAnswer) {
  TQtPrompts prompts(nullptr, "Orvanta : Print, Scan");
  TSeenBox seen;
  // The answer is arranged first, because the Message call below does not return until it is
  // clicked.
  ClickSoon(QMessageBox::No, seen);
  // A Confirmation maps to the Question symbol and YesNo to the Yes and No buttons. The clicked No
  // comes back as TMsgResult::No.
  EXPECT_EQ(prompts.Message("Delete it?", TMsgKind::Confirmation, TMsgButtons::YesNo), TMsgResult::No);
  EXPECT_EQ(seen.Title, "Orvanta : Print, Scan");
  EXPECT_EQ(seen.Text, "Delete it?");
  EXPECT_EQ(seen.Icon, QMessageBox::Question);
  EXPECT_EQ(seen.Buttons, QMessageBox::Yes | QMessageBox::No);

  // `seen` is overwritten by the second box. Only its symbol and buttons are checked again here.
  ClickSoon(QMessageBox::Ok, seen);
  EXPECT_EQ(prompts.Message("Must have at least one question.", TMsgKind::Error, TMsgButtons::Ok), TMsgResult::Ok);
  EXPECT_EQ(seen.Icon, QMessageBox::Critical);
  EXPECT_EQ(seen.Buttons, QMessageBox::Ok);
}

// When the prompts have a parent window and no caption, the box takes the application name as its
// title, not the window's title.
TEST(QtPrompts, BoxesOverAWindowCarryTheApplicationTitle) {
  const QString before = QApplication::applicationName();
  QApplication::setApplicationName("OrvantaTallymere");
  QWidget window;
  window.setWindowTitle("Orvanta : Print, Scan");
  TQtPrompts prompts(&window);
  TSeenBox seen;
  ClickSoon(QMessageBox::Ok, seen);
  prompts.Message("Must have at least one question.", TMsgKind::Error, TMsgButtons::Ok);
  EXPECT_EQ(seen.Title, "OrvantaTallymere");
  // The application name is put back so that later tests in this program see it unchanged.
  QApplication::setApplicationName(before);
}
