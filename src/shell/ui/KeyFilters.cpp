/*
 * Puts per-key input rules on line edits and grid cells, and event filters on tab widgets and
 * buttons. Each validator is parented to its edit, so it lives as long as that edit. Each filter
 * object is parented to the tab widget or preferred button it serves. TFramedDelegate paints a
 * cell normally and adds a frame where its Framed predicate holds. TAnswerDelegate adds a
 * one-character editor, checked against the allowed characters read when that editor is made.
 */
#include "KeyFilters.h"

#include <QPainter>

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTabBar>
#include <QTabWidget>

namespace {
void Pattern(QLineEdit *edit, const QString &re) {
  // The edit owns the validator, so deleting the edit releases it.
  edit->setValidator(new QRegularExpressionValidator(QRegularExpression(re), edit));
}

// Upper-cases as typed and accepts only the allowed characters.
class TUpperValidator : public QValidator {
public:
  TUpperValidator(QString allowed, QObject *parent) : QValidator(parent), FAllowed(std::move(allowed)) {}
  // Upper-cases the input in place before checking it, so "a" becomes "A" and is then tested. An
  // empty allowed set accepts every character.
  State validate(QString &input, int &) const override {
    input = input.toUpper();
    for (QChar c : input)
      if (!FAllowed.isEmpty() && !FAllowed.contains(c)) return Invalid;
    return Acceptable;
  }

private:
  QString FAllowed;
};

// Ctrl with Tab, Backtab, Page Up or Page Down is a page switch. The same keys without Ctrl are
// not, so plain Tab is not taken by this check.
bool SwitchesPages(const QKeyEvent *e) {
  const bool ctrl = e->modifiers() & Qt::ControlModifier;
  switch (e->key()) {
  case Qt::Key_Tab:
  case Qt::Key_Backtab:
  case Qt::Key_PageUp:
  case Qt::Key_PageDown:
    return ctrl;
  default:
    return false;
  }
}

class TPageKeysFilter : public QObject {
public:
  TPageKeysFilter(QTabWidget *tabs) : QObject(tabs), FTabs(tabs) {}
  // On the tab bar every key press and wheel turn is swallowed. On the tab widget itself only the
  // Ctrl page-switch keys are, and every other event goes on.
  bool eventFilter(QObject *watched, QEvent *event) override {
    const bool onHeaders = watched == FTabs->tabBar();
    switch (event->type()) {
    case QEvent::KeyPress:
      return onHeaders || SwitchesPages(static_cast<QKeyEvent *>(event));
    case QEvent::Wheel:
      return onHeaders;
    default:
      return false;
    }
  }

private:
  QTabWidget *FTabs;
};
class TMnemonicFilter : public QObject {
public:
  TMnemonicFilter(QAbstractButton *preferred) : QObject(preferred), FPreferred(preferred) {}
  // Acts only on an ambiguous shortcut whose key is the preferred button's own, and only while
  // that button is enabled and visible. Any other event goes on to its normal handling.
  bool eventFilter(QObject *, QEvent *event) override {
    if (event->type() != QEvent::Shortcut) return false;
    const auto *e = static_cast<QShortcutEvent *>(event);
    if (!e->isAmbiguous() || e->key() != FPreferred->shortcut() || !FPreferred->isEnabled() || !FPreferred->isVisible())
      return false;
    FPreferred->click();
    return true;
  }

private:
  QAbstractButton *FPreferred;
};
} // namespace

// One filter watches both buttons because the ambiguous shortcut event may be sent to either; the
// preferred button owns it.
void PreferMnemonic(QAbstractButton *preferred, QAbstractButton *other) {
  auto *filter = new TMnemonicFilter(preferred);
  preferred->installEventFilter(filter);
  other->installEventFilter(filter);
}

void ShowEditText(QLineEdit *edit, const QString &text) {
  if (edit->text() != text) edit->setText(text);
}

// The filter goes on both the widget and its tab bar, because events sent to the bar do not pass
// through the widget's filter.
void BlockPageKeys(QTabWidget *tabs) {
  auto *filter = new TPageKeysFilter(tabs);
  tabs->installEventFilter(filter);
  tabs->tabBar()->installEventFilter(filter);
}

// Each pattern matches the empty text, so clearing the edit is always accepted.
void FilterFileNameChars(QLineEdit *edit) { Pattern(edit, R"([^/:<>\\|]*)"); }
void FilterDigits(QLineEdit *edit) { Pattern(edit, "[0-9]*"); }
void FilterPointValue(QLineEdit *edit) { Pattern(edit, "[0-9.]*"); }

void FilterLabel(QLineEdit *edit) {
  edit->setMaxLength(1);
  // With an empty allowed set the validator accepts any character: the label is limited only to
  // one character, upper-cased.
  edit->setValidator(new TUpperValidator(QString(), edit));
}

TAnswerDelegate::TAnswerDelegate(std::function<QString()> allowed, QObject *parent)
    : TFramedDelegate(parent), FAllowed(std::move(allowed)) {}

QWidget *TAnswerDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const {
  auto *edit = new QLineEdit(parent);
  edit->setMaxLength(1);
  // allowed() is read afresh for each editor, and "-" and "?" are always added. With "ABCD" the
  // cell takes A to D, - or ?, and a typed "b" becomes "B".
  edit->setValidator(new TUpperValidator(FAllowed() + "-?", edit));
  return edit;
}

void TFramedDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const {
  QStyledItemDelegate::paint(painter, option, index);
  if (!Framed || !Framed(index)) return;
  painter->save();
  painter->setPen(QPen(FrameColor, 2));
  painter->setBrush(Qt::NoBrush);
  // The 2-pixel pen is inset by one pixel, so the whole line width falls inside the cell's
  // rectangle.
  painter->drawRect(QRectF(option.rect).adjusted(1, 1, -1, -1));
  painter->restore();
}
