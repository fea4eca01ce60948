#pragma once
// Per-key filters of the wizard's edits and grids.
#include <QString>
#include <QStyledItemDelegate>

class QLineEdit;

// Refuses the characters that cannot be part of a file name: / : < > \ |
void FilterFileNameChars(QLineEdit *edit);
// Digits only (the question count).
void FilterDigits(QLineEdit *edit);
// Digits and "." (point values).
void FilterPointValue(QLineEdit *edit);
// One character, upper-cased as typed (answer labels).
void FilterLabel(QLineEdit *edit);

// Grid answer cells: one character among the allowed ones, upper-cased.
class TAnswerDelegate : public QStyledItemDelegate {
public:
  // allowed() gives the characters accepted at the moment of typing.
  TAnswerDelegate(std::function<QString()> allowed, QObject *parent);
  QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
  std::function<QString()> FAllowed;
};
