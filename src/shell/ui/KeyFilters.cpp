#include "KeyFilters.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace {
void Pattern(QLineEdit *edit, const QString &re) {
  edit->setValidator(new QRegularExpressionValidator(QRegularExpression(re), edit));
}

// Upper-cases as typed and accepts only the allowed characters.
class TUpperValidator : public QValidator {
public:
  TUpperValidator(QString allowed, QObject *parent) : QValidator(parent), FAllowed(std::move(allowed)) {}
  State validate(QString &input, int &) const override {
    input = input.toUpper();
    for (QChar c : input)
      if (!FAllowed.isEmpty() && !FAllowed.contains(c)) return Invalid;
    return Acceptable;
  }

private:
  QString FAllowed;
};
} // namespace

void FilterFileNameChars(QLineEdit *edit) { Pattern(edit, R"([^/:<>\\|]*)"); }
void FilterDigits(QLineEdit *edit) { Pattern(edit, "[0-9]*"); }
void FilterPointValue(QLineEdit *edit) { Pattern(edit, "[0-9.]*"); }

void FilterLabel(QLineEdit *edit) {
  edit->setMaxLength(1);
  edit->setValidator(new TUpperValidator(QString(), edit));
}

TAnswerDelegate::TAnswerDelegate(std::function<QString()> allowed, QObject *parent)
    : QStyledItemDelegate(parent), FAllowed(std::move(allowed)) {}

QWidget *TAnswerDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const {
  auto *edit = new QLineEdit(parent);
  edit->setMaxLength(1);
  edit->setValidator(new TUpperValidator(FAllowed() + "-?", edit));
  return edit;
}
