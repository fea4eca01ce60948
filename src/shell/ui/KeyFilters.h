#pragma once
// Per-key filters of the wizard's edits and grids.
#include <QString>
#include <QStyledItemDelegate>

class QAbstractButton;
class QLineEdit;
class QTabWidget;

// Refuses the characters that cannot be part of a file name: / : < > \ |
void FilterFileNameChars(QLineEdit *edit);
// Digits only (the question count).
void FilterDigits(QLineEdit *edit);
// Digits and "." (point values).
void FilterPointValue(QLineEdit *edit);
// One character, upper-cased as typed (answer labels).
void FilterLabel(QLineEdit *edit);

// Shows a text in an edit without disturbing the typing in it: an edit that
// already holds the text keeps its cursor, selection and undo steps.
void ShowEditText(QLineEdit *edit, const QString &text);

// The keys and wheel turns with which a tab widget changes pages on its own
// (Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+Page Up/Down, arrows on the headers) do
// nothing: the wizard changes pages only through its buttons.
void BlockPageKeys(QTabWidget *tabs);

// Where another button of the page shares the preferred button's mnemonic
// ("Use student &names file" beside "&Next  "), the key presses the preferred
// one instead of only moving the focus between the two.
void PreferMnemonic(QAbstractButton *preferred, QAbstractButton *other);

// Grid answer cells: one character among the allowed ones, upper-cased.
// Paints a cell as usual, then frames it when Framed says so (a reading not
// yet reviewed).
class TFramedDelegate : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  std::function<bool(const QModelIndex &)> Framed;
  QColor FrameColor = QColor(255, 140, 0);
  void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

class TAnswerDelegate : public TFramedDelegate {
public:
  // allowed() gives the characters accepted at the moment of typing.
  TAnswerDelegate(std::function<QString()> allowed, QObject *parent);
  QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
  std::function<QString()> FAllowed;
};
