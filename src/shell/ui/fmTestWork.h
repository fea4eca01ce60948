#pragma once
// TfrmTestWork: the test wizard window — six pages over TTestWork. The
// window copies its controls into the logic before each handler and shows
// the logic's state afterwards; all decisions live in TTestWork.
#include "uTestWork.h"

#include <QDialog>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QTableView;
class QToolButton;
class QVBoxLayout;
class TMemTableModel;

// Real services of the running program (settings file, printers, scoring
// commands, dialogs), made for the given window.
TWizardServices RealWizardServices(QWidget *window, IPrompts &prompts);

class TfrmTestWork : public QDialog {
  Q_OBJECT
public:
  // services: the program's own when none are given (tests pass theirs).
  TfrmTestWork(IPrompts &prompts, ISound &sound, const std::string &firstArgument, QWidget *parent = nullptr,
               std::optional<TWizardServices> services = std::nullopt);
  ~TfrmTestWork() override;

  TTestWork &Logic() { return *FLogic; }
  std::function<int(QDialog &)> ExecDialog; // for the about box

  // Runs one handler the way a button does: controls in, guarded handler,
  // state out. Tests call the named buttons through Click().
  void Run(const std::function<void()> &handler);
  void Click(const QString &buttonName);
  QWidget *Control(const QString &objectName) const;

protected:
  void showEvent(QShowEvent *event) override;
  void closeEvent(QCloseEvent *event) override;
  void reject() override; // Escape key: ignored

private:
  struct TPageFrame {
    QWidget *Page = nullptr;
    QLabel *Heading = nullptr;
    QVBoxLayout *Body = nullptr;
    QPushButton *Back = nullptr, *Next = nullptr, *Exit = nullptr;
    QVBoxLayout *Extra = nullptr;
  };
  TPageFrame AddPage(int index, const QString &caption, const QString &heading, const QString &backText,
                     const QString &nextText);
  QPushButton *AddButton(TPageFrame &frame, const QString &name, const QString &text,
                         const std::function<void()> &handler);
  void BuildConfigurationPage();
  void BuildPointValuesPage();
  void BuildScanMasterPage();
  void BuildScanTestsPage();
  void BuildOutputPage();
  void BuildFinishedPage();
  void BuildGrids();
  void RebuildPointEdits();
  void RebuildGridColumns();
  void RecolourStudentGrid();
  void ShowAcquireMenu();
  void QueueScanRefresh();
  void ReadControls();
  void ShowState();
  void ShowConfiguration();
  void ShowNamesControls();
  void ShowScanPages();
  void ShowOutput();
  void AboutClicked();
  void Finish();

  std::unique_ptr<TTestWork> FLogic;
  IPrompts &FPrompts;
  bool FMainEdition = true;
  bool FShowing = false; // ShowState is writing the controls
  int FBuiltPoints = -1;
  int FFocusShown = 0;  // the logic's focus request last carried out
  int FTypingPoint = 0; // the question whose point edit is being typed into
  // The scan pages follow their tables between sheets of a long run.
  std::vector<std::pair<TMemTable *, int>> FTableObservers;
  bool FRefreshQueued = false;
  QTabWidget *FTabs = nullptr;
  std::array<TPageFrame, 6> FPages;
  // Configuration
  QLineEdit *edtTestName = nullptr, *edtTestID = nullptr, *edtQty = nullptr, *edtFormQty = nullptr,
            *edtFormDigits = nullptr, *edtDate = nullptr, *edtNamesC = nullptr;
  QComboBox *cbxFormNumber = nullptr, *cbDecimals = nullptr, *cbxPrintScanTo = nullptr;
  QCheckBox *cbSoundOn = nullptr, *cbNamesC = nullptr, *cbFieldNamesC = nullptr, *cbPrintScan = nullptr;
  std::array<QLineEdit *, 12> FLabelEdits{};
  QPushButton *btnBrowseNamesC = nullptr, *btnLoadProfile = nullptr;
  QTableView *dbgNamesC = nullptr;
  // Point Values
  QLineEdit *edtDefPoint = nullptr;
  QScrollArea *sbPoints = nullptr;
  std::vector<QLineEdit *> FPointEdits;
  // Scan Master / Scan Tests
  QLabel *imgMaster = nullptr, *imgTests = nullptr, *lblErrors = nullptr, *lblStudent = nullptr, *lblScore = nullptr;
  QTableView *dbgMaster = nullptr, *dbgData = nullptr, *dbgErrors = nullptr;
  TMemTableModel *FMasterModel = nullptr, *FDataModel = nullptr, *FErrorModel = nullptr, *FNamesModelC = nullptr,
                 *FNamesModel = nullptr;
  // Output
  QComboBox *cbExport = nullptr;
  QCheckBox *cbQuotes = nullptr, *cbZeros = nullptr, *cbNames = nullptr, *cbFieldNames = nullptr,
            *cbSumOverall = nullptr, *cbStdOverall = nullptr, *cbStdCorrect = nullptr;
  QLineEdit *edtFileName = nullptr, *edtNames = nullptr, *edtImage = nullptr;
  QPushButton *btnBrowseNames = nullptr;
  QTableView *dbgNames = nullptr;
};
