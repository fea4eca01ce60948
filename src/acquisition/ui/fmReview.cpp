/*
 * Shows a TestSession's doubtful marks one at a time, so that the teacher can check each one and
 * set its value, with TReviewList holding the position, the texts and the changes. Each key goes
 * through Key, and every change runs inside Act, which catches EUserError, redraws the window and
 * then shows the error's text. ReviewImage draws the doubt's page in black and white, scales it,
 * and outlines each window with its letter and darkness. Changed tells the caller when a value was
 * chosen or accepted.
 */
#include "fmReview.h"

#include "EUserError.h"
#include "TestSession.h"
#include "ui_fmReview.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <algorithm>

namespace {
const QColor kWindowOutline(255, 140, 0);

QString Q(const std::string &text) { return QString::fromUtf8(text.data(), static_cast<int>(text.size())); }
} // namespace

// The page is built pixel by pixel and then scaled to sizes that are cut down to whole pixels; for
// example, a 200×100 page at scale 1.5 becomes 300×150.
QImage ReviewImage(const TReviewCrop &crop, double scale) {
  const TBitPage &page = crop.Page;
  QImage bits(page.Width(), page.Height(), QImage::Format_RGB32);
  for (int y = 0; y < page.Height(); ++y) {
    auto *line = reinterpret_cast<QRgb *>(bits.scanLine(y));
    for (int x = 0; x < page.Width(); ++x) line[x] = page.IsBlack(x, y) ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
  }
  const int width = static_cast<int>(page.Width() * scale), height = static_cast<int>(page.Height() * scale);
  QImage image = bits.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  QPainter painter(&image);
  QFont font = painter.font();
  font.setPointSize(9);
  painter.setFont(font);
  for (size_t i = 0; i < crop.Windows.size(); ++i) {
    const TWindow &w = crop.Windows[i];
    // Window corners are inclusive, hence the +1; X1=10, X2=19 at scale 1.5 gives a box at x 15
    // that is 15 wide.
    const QRectF box(w.X1 * scale, w.Y1 * scale, (w.X2 - w.X1 + 1) * scale, (w.Y2 - w.Y1 + 1) * scale);
    painter.setPen(QPen(kWindowOutline, 2));
    painter.drawRect(box);
    // The percent with the point, whatever the locale.
    const QString label = QString(QChar(crop.Letters[i])) + " " + QString::number(crop.Dark[i], 'f', 0) + "%";
    painter.setPen(QColor(0, 70, 200));
    // The label sits just under its box, centred on a strip 20 px wider than the box and 14 px
    // high.
    painter.drawText(QRectF(box.left() - 10, box.bottom() + 1, box.width() + 20, 14), Qt::AlignHCenter, label);
  }
  return image;
}

TfrmReview::TfrmReview(TestSession &session, std::unique_ptr<TReviewList> list, QWidget *parent)
    : QDialog(parent), FUi(std::make_unique<Ui::TfrmReview>()), FSession(session), FList(std::move(list)) {
  FUi->setupUi(this);
  setFocusPolicy(Qt::StrongFocus);
  Show();
}

TfrmReview::~TfrmReview() = default;

void TfrmReview::ShowCrop() {
  // Show runs after every key, but the crop is drawn again only when the list's index has moved.
  if (FCropIndex == FList->Index()) return;
  FCropIndex = FList->Index();
  const TReviewCrop crop = CropForReview(FSession, FList->Current().Doubt);
  // An empty page means there is nothing to show, so the picture gives way to the crop's Problem
  // text.
  if (crop.Page.Empty()) {
    FUi->imgCrop->setPixmap({});
    FUi->imgCrop->setText(Q(crop.Problem));
    return;
  }
  // Readable: up to three times the scan, as large as the window's picture holds.
  const double scale = std::min({3.0, (FUi->imgCrop->minimumWidth() - 10) / static_cast<double>(crop.Page.Width()),
                                 (FUi->imgCrop->minimumHeight() - 10) / static_cast<double>(crop.Page.Height())});
  FUi->imgCrop->setPixmap(QPixmap::fromImage(ReviewImage(crop, scale)));
}

void TfrmReview::Show() {
  // An empty list leaves the other labels as they were and says only that there is nothing to
  // check.
  if (FList->Count() == 0) {
    FUi->lblCounter->setText("");
    FUi->lblHeading->setText("There are no marks to check.");
    return;
  }
  FUi->lblCounter->setText(Q(FList->CounterText()));
  FUi->lblHeading->setText(Q(FList->HeadingText()));
  FUi->lblRead->setText(Q(FList->ReadText()));
  FUi->lblLikely->setText(Q(FList->LikelyText()));
  std::string now = FList->HeldText();
  if (!FList->TypedId().empty()) now += "   ID typed: " + FList->TypedId();
  FUi->lblNow->setText(Q(now));
  FUi->lblMessage->setText(Q(FList->Refusal()));
  ShowCrop();
}

// An error of a change stays in the window: it never crosses the event loop.
void TfrmReview::Act(const std::function<void()> &action) {
  // Only EUserError stays here; any other exception leaves through Act's caller. Show runs in both
  // cases, and the error text then replaces the refusal that Show put in lblMessage.
  std::string message;
  try {
    action();
  } catch (const EUserError &e) {
    message = e.what();
  }
  Show();
  if (!message.empty()) FUi->lblMessage->setText(Q(message));
}

void TfrmReview::SetValue(const std::string &value) {
  Act([&] {
    // Changed is called only when Choose reports a change and a callback was given.
    if (FList->Choose(value) && Changed) Changed();
  });
}

void TfrmReview::Key(int key, const QString &text) {
  if (key == Qt::Key_Escape) {
    reject();
    return;
  }
  // Escape works on an empty list; every other key is ignored there.
  if (FList->Count() == 0) return;
  const QString upper = text.toUpper();
  if (key == Qt::Key_PageDown) {
    Act([&] { FList->Next(); });
  } else if (key == Qt::Key_PageUp) {
    Act([&] { FList->Prior(); });
  } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    // more starts true, so if Accept throws, the window stays open showing the error.
    bool more = true;
    Act([&] {
      more = FList->Accept();
      if (Changed) Changed();
    });
    // The window closes only when Accept says no mark is left and the list holds no refusal.
    if (!more && FList->Refusal().empty()) accept();
  } else if (key == Qt::Key_Space) {
    SetValue("-");
  } else if (text == "?") {
    SetValue("?");
  } else if (upper.size() == 1 && upper[0].isDigit()) {
    Act([&] { FList->TypeDigit(upper[0].toLatin1()); });
  } else if (upper.size() == 1 && upper[0] >= 'A' && upper[0] <= 'Z') {
    const int q = FList->Current().Doubt.Question;
    // Odd questions use OddLbls and even ones EvenLbls.
    const std::string &labels = q % 2 ? FSession.OddLbls : FSession.EvenLbls;
    char letter = upper[0].toLatin1();
    // A label as typed; otherwise A to F stand for the question's six places.
    if (labels.find(letter) == std::string::npos && letter <= 'F' && size_t(letter - 'A') < labels.size())
      letter = labels[letter - 'A'];
    SetValue(std::string(1, letter));
  }
}

// Every key goes to Key and none reaches QDialog, so Escape and Enter act only through Key's own
// handling.
void TfrmReview::keyPressEvent(QKeyEvent *event) { Key(event->key(), event->text()); }

void ShowReviewWindow(QWidget *parent, TestSession &session, const std::function<void()> &changed) {
  auto list = std::make_unique<TReviewList>(session);
  // Nothing to check: no window is opened at all.
  if (list->Count() == 0) return;
  TfrmReview window(session, std::move(list), parent);
  window.Changed = changed;
  window.exec();
}

void ShowReviewOfCell(QWidget *parent, TestSession &session, int position, int question,
                      const std::function<void()> &changed) {
  // Unlike ShowReviewWindow, this opens even when the list is empty, and then shows "There are no
  // marks to check."
  TfrmReview window(session, std::make_unique<TReviewList>(session, position, question), parent);
  window.Changed = changed;
  window.exec();
}
