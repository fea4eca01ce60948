// The running program's services for the wizard: settings file, printers,
// scoring commands and dialogs.
#include "fmTestWork.h"

#include <QDate>
#include <QPrinterInfo>

TWizardServices RealWizardServices(QWidget *window, IPrompts &prompts) {
  (void)window;
  (void)prompts;
  TWizardServices s;
  s.Printers = [] {
    std::vector<std::string> names;
    for (const QString &n : QPrinterInfo::availablePrinterNames()) names.push_back(n.toStdString());
    return names;
  };
  s.Today = [] { return QDate::currentDate().toString(Qt::ISODate).toStdString(); };
  return s;
}
