#pragma once
// How the stored-setup dialogs run a handler: the name edit copied into the
// logic, the handler guarded (an error shows its box), the state shown, and
// the dialog closed when the logic says so.
#include "Guarded.h"
#include "uProfilesDialog.h"

#include <QDialog>
#include <QLineEdit>
#include <functional>

template <class TLogic>
void RunDialogHandler(QDialog &dialog, TLogic &logic, const QLineEdit &name, const std::function<void()> &handler,
                      const std::function<void()> &showState) {
  Guarded(logic.Prompts(), [&] {
    logic.NameText = name.text().toStdString();
    handler();
  });
  showState();
  if (logic.Result == TDialogResult::Ok)
    dialog.accept();
  else if (logic.Result == TDialogResult::Cancel)
    dialog.reject();
}
