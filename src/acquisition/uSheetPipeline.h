#pragma once
// Reading the sheets of a run ahead of scoring, on several cores: each
// single-page sheet file is decoded and recognised by a worker while the run
// itself ingests and scores in its own order on its own thread. What a worker
// finds (the row lines, or the error that reading the sheet raised) is taken
// by the run when it reaches that file, so records, messages and exports are
// those of a run that reads every sheet itself. At most a few files per
// worker are read ahead, so memory does not grow with the folder.
#include "TBitPage.h"
#include "uReadAhead.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

// How a sheet is read: the recogniser's settings.
struct TSheetReading {
  int Rows = 59, Positions = 15;
  double AMThreshold = 22, RMThreshold = 70, PageWidth = 8.5;
};

// The recogniser's row lines of a page; raises the recogniser's error.
std::vector<std::string> RecogniseRows(const TBitPage &page, const TSheetReading &reading);

// The same for the first page of a sheet image file; raises the loader's or
// the recogniser's error.
std::vector<std::string> ReadSheetRows(const std::string &path, const TSheetReading &reading);

// Worker threads for a run: all cores by default.
int DefaultScoringJobs();

class TSheetPipeline {
public:
  // `paths` in the order the run reaches them; `workers` threads read ahead.
  TSheetPipeline(std::vector<std::string> paths, const TSheetReading &reading, int workers);

  // The row lines of `path` when it is one of the paths and a single page:
  // waits for its worker, and raises the error reading it raised. Nullopt
  // for any other file, or one taken before (the run reads it itself).
  // Taking a path lets the workers read on past it.
  std::optional<std::vector<std::string>> Take(const std::string &path);

private:
  struct TFileRead {
    bool Single = false; // a file of several pages is split by the run itself
    std::vector<std::string> Rows;
  };
  std::unordered_map<std::string, size_t> FIndex;
  TReadAhead<TFileRead> FAhead;
};
