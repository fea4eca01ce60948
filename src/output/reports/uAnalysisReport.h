#pragma once
// The analysis report's pages: point and penalty values in blocks of 20
// questions, answer popularity as counts and percentages, the class
// statistics and the score chart; each section may also write its file.
#include "TReportDoc.h"
#include "uAnalysis.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TestSession;

struct TAnalysisSections {
  bool Values = true, Numbers = true, Percent = true, Statistics = true, Graph = true, ItemStats = true;
};

struct TAnalysisOptions {
  TAnalysisSections Sections;
  bool Unbiased = true;   // standard deviations over N − 1, else over N
  std::string ExportBase; // the sections' files, when not empty
  std::string ImageFile;  // picture in the top right corner
  bool MainEdition = true;
  // The score chart as a picture file for a width and height in inches.
  std::function<std::vector<uint8_t>(const TAnalysis &, double width, double height)> Chart;
};

inline const std::string kAnalysisReportTitle = "Test Analysis Report";
inline const std::string kExportBaseRefused =
    "A valid directory and file name must be specified before a file can be exported.";

// The check of an export base name: its folder exists and its file name is
// not empty.
bool ExportBaseAccepted(const std::string &base);

// Draws into the document, which may hand its pages on as they are done.
void DrawAnalysisReport(TAnalysis &a, const TestSession &s, const TAnalysisOptions &o, TReportDoc &doc);
TReportDoc LayoutAnalysisReport(TAnalysis &a, const TestSession &s, const TAnalysisOptions &o, double paperWidth,
                                double paperHeight);
