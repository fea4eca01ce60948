#pragma once
// The prompts of the running program: real message boxes, file and folder
// dialogs and text prompts, modal over the given window.
#include "IPrompts.h"

#include <QPointer>
#include <QString>

class QWidget;

class TQtPrompts : public IPrompts {
public:
  // caption: the title of the message boxes; the application title when empty.
  explicit TQtPrompts(QWidget *parent = nullptr, QString caption = {});

  TMsgResult Message(const std::string &text, TMsgKind kind, TMsgButtons buttons) override;
  std::optional<std::string> OpenFile(const std::string &title, const std::string &filter,
                                      const std::string &initialDir) override;
  std::optional<std::string> SaveFile(const std::string &title, const std::string &filter,
                                      const std::string &initialDir, const std::string &proposedName) override;
  std::optional<std::string> ChooseFolder(const std::string &title, const std::string &initialDir) override;
  std::optional<std::string> InputText(const std::string &caption, const std::string &prompt,
                                       const std::string &initial) override;

private:
  QString Caption() const;
  QPointer<QWidget> FParent;
  QString FCaption;
};
