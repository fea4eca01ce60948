#pragma once
// A report run of the program: the output options dialog, then the report
// laid out for the chosen printer's paper and sent to the preview, the
// printer (copies, collation, duplex) or a file of the chosen format.
#include "IPrompts.h"
#include "IReportOutput.h"
#include "ReportProgress.h"
#include "uRpSetup.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class QDialog;
class QPrinter;
class QWidget;

class TRpReportOutput : public IReportOutput {
public:
  TRpReportOutput(IPrompts &prompts, QWidget *parent = nullptr) : FPrompts(prompts), FParent(parent) {}

  // The file name the dialog proposes (the summary report's default name).
  std::string DefaultFileName;
  // Shows a dialog modally; tests answer it instead.
  std::function<int(QDialog &)> ExecDialog;

  bool Output(const std::string &title, const TReportMaker &make) override;

private:
  IPrompts &FPrompts;
  QPointer<QWidget> FParent;
};

// Sends the report straight to the named printer (the default printer when
// no printer of that name is installed), without any dialog. Throws
// EUserError when no printer is installed or the printer cannot be opened.
void PrintReportDirect(const std::string &title, const TReportMaker &make, const std::string &printerName);

// Lays the report out for the printer's paper and prints it page by page
// with the run's copies, collation and duplex, showing each page's status;
// false when the user cancelled.
bool PrintReportOn(QPrinter &printer, const std::string &title, const TReportMaker &make,
                   const TRpRunSettings *settings = nullptr, IReportProgress *progress = nullptr);
