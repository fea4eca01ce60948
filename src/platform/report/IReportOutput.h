#pragma once
// Where a report goes: the program asks the user (printer, preview or file);
// tests collect the pages. The report is made by a function of the paper size
// in inches, because some layouts depend on the chosen printer's paper.
#include "TReportDoc.h"

#include <functional>
#include <string>

using TReportMaker = std::function<TReportDoc(double paperWidth, double paperHeight)>;

class IReportOutput {
public:
  virtual ~IReportOutput() = default;
  // Returns false when the user cancelled.
  virtual bool Output(const std::string &title, const TReportMaker &make) = 0;
};
