/*
 * Implements the program's prompts with modal Qt dialogs over FParent. Each method turns the
 * core's byte strings into display text with ToDisplayText and converts the answer back to the
 * core's types. Message maps kind and buttons to Qt's icon and buttons, and maps the pressed
 * button back to a result. The file and folder dialogs return a path with native separators, or
 * nullopt on cancel. FParent is a QPointer, so a destroyed parent window reads as null instead of
 * dangling.
 */
#include "TQtPrompts.h"

#include "UiText.h"
#include "uFileFilters.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace {
QMessageBox::Icon IconOf(TMsgKind kind) {
  switch (kind) {
  case TMsgKind::Error:
    return QMessageBox::Critical;
  case TMsgKind::Warning:
    return QMessageBox::Warning;
  case TMsgKind::Information:
    return QMessageBox::Information;
  case TMsgKind::Confirmation:
    return QMessageBox::Question;
  }
  // Reached only for a value outside the listed enum cases.
  return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ButtonsOf(TMsgButtons buttons) {
  switch (buttons) {
  case TMsgButtons::Ok:
    return QMessageBox::Ok;
  case TMsgButtons::YesNo:
    return QMessageBox::Yes | QMessageBox::No;
  case TMsgButtons::OkCancel:
    return QMessageBox::Ok | QMessageBox::Cancel;
  case TMsgButtons::YesNoCancel:
    return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
  }
  return QMessageBox::Ok;
}

TMsgResult ResultOf(int button) {
  switch (button) {
  case QMessageBox::Yes:
    return TMsgResult::Yes;
  case QMessageBox::No:
    return TMsgResult::No;
  case QMessageBox::Cancel:
    return TMsgResult::Cancel;
  default:
    // Ok and any button not listed here give Ok.
    return TMsgResult::Ok;
  }
}

std::optional<std::string> PathOrCancel(const QString &path) {
  // Qt's file dialogs return an empty string on cancel.
  if (path.isEmpty()) return std::nullopt;
  return QDir::toNativeSeparators(path).toStdString();
}
} // namespace

TQtPrompts::TQtPrompts(QWidget *parent, QString caption) : FParent(parent), FCaption(std::move(caption)) {}

// Every box of the program carries the application title, over whichever
// window it appears.
QString TQtPrompts::Caption() const {
  if (!FCaption.isEmpty()) return FCaption;
  // An empty caption falls back to the application name.
  return QApplication::applicationName();
}

TMsgResult TQtPrompts::Message(const std::string &text, TMsgKind kind, TMsgButtons buttons) {
  QMessageBox box(IconOf(kind), Caption(), ToDisplayText(text), ButtonsOf(buttons), FParent);
  // Texts can come from files (names, exchange files): never read them as markup.
  box.setTextFormat(Qt::PlainText);
  return ResultOf(box.exec());
}

std::optional<std::string> TQtPrompts::OpenFile(const std::string &title, const std::string &filter,
                                                const std::string &initialDir) {
  // Names are listed in any letter case ("x.Tif" under "*.TIF"); the
  // case-free globs are kept out of the filter names shown.
  return PathOrCancel(QFileDialog::getOpenFileName(FParent, ToDisplayText(title), ToDisplayText(initialDir),
                                                   QString::fromStdString(AnyCaseFilter(filter)), nullptr,
                                                   QFileDialog::HideNameFilterDetails));
}

std::optional<std::string> TQtPrompts::SaveFile(const std::string &title, const std::string &filter,
                                                const std::string &initialDir, const std::string &proposedName) {
  // The proposed name is joined to the start folder, so the dialog opens there with the name
  // filled in.
  QString start = QDir(ToDisplayText(initialDir)).filePath(ToDisplayText(proposedName));
  return PathOrCancel(
      // The program asks its own overwrite question, in its own words.
      QFileDialog::getSaveFileName(FParent, ToDisplayText(title), start, QString::fromStdString(filter), nullptr,
                                   QFileDialog::DontConfirmOverwrite));
}

std::optional<std::string> TQtPrompts::ChooseFolder(const std::string &title, const std::string &initialDir) {
  return PathOrCancel(QFileDialog::getExistingDirectory(FParent, ToDisplayText(title), ToDisplayText(initialDir)));
}

std::optional<std::string> TQtPrompts::InputText(const std::string &caption, const std::string &prompt,
                                                 const std::string &initial) {
  bool ok = false;
  QString text = QInputDialog::getText(FParent, ToDisplayText(caption), ToDisplayText(prompt), QLineEdit::Normal,
                                       ToDisplayText(initial), &ok);
  // ok is false on cancel. An empty text confirmed with OK is returned as an empty string.
  if (!ok) return std::nullopt;
  // The answer is returned as UTF-8 bytes, whatever encoding the initial text was shown from.
  return text.toStdString();
}
