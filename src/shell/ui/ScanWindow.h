#pragma once
// The scanning window as the program opens it (the wizard's Scan/Score, the
// sheet generator's Scan Sheets): modal, with its file list, its scanner
// settings kept in the running edition's settings file.
#include "IPrompts.h"
#include "uScanScore.h"

#include <memory>

class QWidget;

std::unique_ptr<IScanWindow> ProgramScanWindow(QWidget *parent, IPrompts &prompts);
