#pragma once
// TfrmGroupSetup: the question groups dialog. Both lists show the wizard's
// own group tables, so every change applies at once; there is no Cancel.
// The commands are TGroupSetup's; this window shows the tables and keeps
// their current rows and its lists' selections together.
#include "uGroupSetup.h"

#include <QDialog>
#include <functional>
#include <memory>

namespace Ui {
class TfrmGroupSetup;
}
class IPrompts;
class QTableView;
class TMemTable;
class TMemTableModel;

class TfrmGroupSetup : public QDialog {
  Q_OBJECT
public:
  TfrmGroupSetup(TMemTable &groups, TMemTable &questions, IPrompts &prompts, bool mainEdition,
                 QWidget *parent = nullptr);
  ~TfrmGroupSetup() override;

  QTableView *dbgGroups() const;
  QTableView *dbgQuestions() const;

protected:
  void showEvent(QShowEvent *event) override;

private:
  void Run(const std::function<void()> &command);
  void ShowCurrentRows();

  std::unique_ptr<Ui::TfrmGroupSetup> FUi;
  TMemTable &FGroups, &FQuestions;
  IPrompts &FPrompts;
  TGroupSetup FSetup;
  TMemTableModel *FGroupsModel = nullptr, *FQuestionsModel = nullptr;
};

// "Set Question Groups": the dialog shown modally over `parent`.
void ShowGroupSetup(TMemTable &groups, TMemTable &questions, IPrompts &prompts, bool mainEdition, QWidget *parent);
