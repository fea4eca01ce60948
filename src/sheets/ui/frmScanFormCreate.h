#pragma once
// The sheet generator window: the digit count and the number of questions,
// the maxima they allow, "Generate Form" to print the blank sheets, "For a
// Class..." to print them for the students of a names file (with the test
// name and a number of blank sheets after them), and "Scan Sheets". In the diagnostic mode it also keeps the controls
// that read a printed sheet back ("Read Graphic"); otherwise they are hidden.
#include "IPrompts.h"
#include "IReportOutput.h"
#include "uImagePages.h"
#include "uSheetGenerator.h"

#include <QDialog>
#include <functional>
#include <memory>

namespace Ui {
class TfrmPrintScan;
}

class TfrmPrintScan : public QDialog {
  Q_OBJECT
public:
  // Real message boxes and the print preview.
  explicit TfrmPrintScan(bool diagnosticMode, QWidget *parent = nullptr);
  TfrmPrintScan(IPrompts &prompts, IReportOutput &output, bool diagnosticMode, QWidget *parent = nullptr);
  ~TfrmPrintScan() override;

  // Set by the program: open the scanning window.
  std::function<void()> OnScanSheets;

  const TSheetGenerator &Generator() const { return FGenerator; }

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void Setup(bool diagnosticMode);
  void DigitsChanged();
  void GenerateForm();
  void GenerateForClass();
  void ReadGraphic();
  void ShowGraphic(const TBitPage &page);
  void Run(const std::function<void()> &handler);

  std::unique_ptr<Ui::TfrmPrintScan> ui;
  std::unique_ptr<IPrompts> FOwnPrompts;
  std::unique_ptr<IReportOutput> FOwnOutput;
  IPrompts &FPrompts;
  IReportOutput &FOutput;
  TSheetGenerator FGenerator;
  TImagePages FGraphic; // the image in the view
};

// The questions edit takes digits; other printable characters are dropped.
// Keys that type nothing printable (backspace, delete, arrows, copy and
// paste shortcuts) keep their usual work.
bool IsQuestionsKeyAccepted(const QString &typed);
