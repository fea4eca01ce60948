#pragma once
// TfrmOrvantaRPSetupForm: "Output Options" — where a report goes (preview,
// printer or a file), copies, collation and duplex. A thin window over
// TRpSetup, which holds the rules.
#include "IPrompts.h"
#include "uRpSetup.h"

#include <QDialog>
#include <QPrinter>
#include <memory>

namespace Ui {
class TfrmOrvantaRPSetupForm;
}

class TfrmOrvantaRPSetupForm : public QDialog {
  Q_OBJECT
public:
  // printer: the printer the report would use; settings are edited in place.
  TfrmOrvantaRPSetupForm(TRpRunSettings &settings, QPrinter &printer, IPrompts &prompts, QWidget *parent = nullptr);
  ~TfrmOrvantaRPSetupForm() override;

  TRpSetup &Logic() { return FLogic; }
  // The printer's own setup dialog; tests replace it.
  std::function<bool(QPrinter &)> PrinterSetup;

private:
  void ShowView();
  void Browse();
  void Setup();
  std::string PrinterName() const;

  std::unique_ptr<Ui::TfrmOrvantaRPSetupForm> ui;
  TRpSetup FLogic;
  QPrinter &FPrinter;
  IPrompts &FPrompts;
  bool FShowing = false;
};

// The port of an installed printer (its device address), empty when unknown.
std::string PrinterPort(const std::string &printer);
