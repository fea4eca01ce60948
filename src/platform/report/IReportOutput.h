#pragma once
// Where a report goes: the program asks the user (printer, preview or file);
// tests collect the pages. The report is drawn for a paper size in inches,
// because some layouts depend on the chosen printer's paper.
#include "TReportDoc.h"

#include <functional>
#include <string>
#include <type_traits>

// What draws a report. Made from a function that draws into a document
// (whose pages may be handed on as they are finished, so that long reports
// need little memory) or from one that returns the whole document for a
// paper size.
class TReportMaker {
public:
  template <class F>
  requires std::is_invocable_v<const F &, TReportDoc &> TReportMaker(F draw) : FDraw(std::move(draw)) {}

  template <class F>
  requires(std::is_invocable_r_v<TReportDoc, const F &, double, double> &&
           !std::is_invocable_v<const F &, TReportDoc &>) TReportMaker(F make)
      : FDraw([make = std::move(make)](TReportDoc &doc) { doc.Append(make(doc.PaperWidth(), doc.PaperHeight())); }) {}

  // Draws into the document and hands its last page on.
  void operator()(TReportDoc &doc) const {
    FDraw(doc);
    doc.Finish();
  }
  // The whole report for a paper size, every page kept.
  TReportDoc operator()(double paperWidth, double paperHeight) const {
    TReportDoc doc(paperWidth, paperHeight);
    (*this)(doc);
    return doc;
  }

private:
  std::function<void(TReportDoc &)> FDraw;
};

class IReportOutput {
public:
  virtual ~IReportOutput() = default;
  // Returns false when the user cancelled.
  virtual bool Output(const std::string &title, const TReportMaker &make) = 0;
};
