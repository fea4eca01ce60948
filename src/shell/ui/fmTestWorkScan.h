#pragma once
// What the Scan Master and Scan Tests pages share: the acquisition menu of
// their "Get ... Data" buttons, the grids' answer cells and cell colours.
#include "SessionColors.h"
#include "fmTestWorkHost.h"

#include <QColor>
#include <optional>

class QTableView;
class QWidget;
class TMemTableModel;

// The pop-up menu at the mouse. editMaster runs after "Edit Master Answers".
void ShowAcquireMenu(IWizardHost &host, QWidget *parent, const std::function<void()> &editMaster);

// A session colour as a cell colour; the window colour paints nothing.
std::optional<QColor> CellColour(TColor colour);

// The grid shows the model; cell edits run through the window, typed
// answers are upper-cased and held to the session's answer labels.
void BindAnswerGrid(IWizardHost &host, QTableView *grid, TMemTableModel *model);
