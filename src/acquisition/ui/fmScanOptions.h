#pragma once
// TfrmScanOptions: the device's own settings before a scan run, in place of
// a scanner's dialog ("Show UI"). One control per option the device lets
// software set, made from the option's description: a check box for a
// switch, a list for listed values, a number box for a range, an edit for
// free text. OK sets the options changed.
#include "TScanner.h"

#include <QDialog>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Ui {
class TfrmScanOptions;
}

class TfrmScanOptions : public QDialog {
  Q_OBJECT
public:
  TfrmScanOptions(const std::string &device, const std::vector<TScanOption> &options, QWidget *parent = nullptr);
  ~TfrmScanOptions() override;

  // The options whose controls now differ from the device's values: name and text.
  std::vector<std::pair<std::string, std::string>> Changes() const;

private:
  struct TField {
    TScanOption Option;
    std::function<std::string()> Text;
  };
  std::unique_ptr<Ui::TfrmScanOptions> ui;
  std::vector<TField> FFields;
};
