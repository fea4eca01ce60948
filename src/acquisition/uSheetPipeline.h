#pragma once
// Reading the sheets of a run ahead of scoring, on several cores: each
// single-page sheet file is decoded (a PDF rendered) and recognised by a
// worker while the run
// itself ingests and scores in its own order on its own thread. What a worker
// finds (the row lines, or the error that reading the sheet raised) is taken
// by the run when it reaches that file, so records, messages and exports are
// those of a run that reads every sheet itself. At most a few files per
// worker are read ahead, so memory does not grow with the folder.
#include "TBitPage.h"
#include "uImagePages.h"
#include "uReadAhead.h"
#include "uSheetPages.h"

#include <exception>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

// How a sheet is read: the recogniser's settings.
struct TSheetReading {
  int Rows = 59, Positions = 15;
  double AMThreshold = 22, RMThreshold = 70, PageWidth = 8.5;
};

// What the recogniser read from a sheet: its row lines and, for every row it
// sampled, the dark percentage of each window (empty for a row read "x").
struct TSheetReadout {
  std::vector<std::string> Rows;
  std::vector<std::vector<float>> Darks;
};

class TImageScore;
// Gives the recogniser these settings, measuring every row.
void ApplyReading(TImageScore &recogniser, const TSheetReading &reading);

// The recogniser's reading of a page; raises the recogniser's error.
TSheetReadout RecogniseRows(const TBitPage &page, const TSheetReading &reading);

// The same for the first page of a sheet image file; raises the loader's or
// the recogniser's error.
TSheetReadout ReadSheetRows(const std::string &path, const TSheetReading &reading);

class TImageFile;

// One thread's reading of sheet files: the page each file is decoded into is
// the one the recogniser reads, and it is kept from sheet to sheet, so that
// reading a folder neither allocates, clears nor copies a page per sheet.
class TSheetReader {
public:
  // Reads the first page of the file; raises the loader's or the
  // recogniser's error.
  TSheetReadout Read(const TImageFile &file, const TSheetReading &reading);
  TSheetReadout Read(const std::string &path, const TSheetReading &reading);

private:
  TImagePages FPages = TImagePages(1);
};

// Worker threads for a run: all cores by default.
int DefaultScoringJobs();

// A page that becomes a sheet file of its own, read by a worker: the page to
// write (also as the file's bytes, carrying `mark`), and its reading or the
// error recognising it raised. Recognition reads pixels only, so the file
// written, or one already holding these pixels, reads the same.
struct TPageRead {
  TBitPage Page;
  std::string Encoded;
  TSheetReadout Read;
  std::exception_ptr Error;
};
TPageRead ReadPageAhead(TBitPage page, const TSheetReading &reading, const std::string &mark);

// A one-page PDF of a folder run, rendered by a worker: the page, or the
// error rendering it raised (raised by the run where rendering would raise it).
struct TRenderedPdf {
  std::exception_ptr RenderError;
  TPageRead Page;
};

class TSheetPipeline {
public:
  // `paths` in the order the run reaches them; `workers` threads read ahead.
  TSheetPipeline(std::vector<std::string> paths, const TSheetReading &reading, int workers);

  // The reading of `path` when it is one of the paths and a single page:
  // waits for its worker, and raises the error reading it raised. Nullopt
  // for any other file, or one taken before (the run reads it itself).
  // Taking a path lets the workers read on past it.
  std::optional<TSheetReadout> Take(const std::string &path);
  // The same for a PDF file among the paths: its page when it has one page.
  std::optional<TRenderedPdf> TakeRendered(const std::string &path);

private:
  struct TFileRead {
    bool Single = false; // a file of several pages is split by the run itself
    TSheetReadout Read;
    std::optional<TRenderedPdf> Pdf;
  };
  static TFileRead ReadFile(const std::string &path, const TSheetReading &reading, bool pdf, TSheetReader &reader);
  std::optional<TFileRead> TakeRead(const std::string &path);

  std::unordered_map<std::string, size_t> FIndex;
  std::vector<TSheetReader> FReaders; // one per worker
  TReadAhead<TFileRead> FAhead;       // stopped before the readers go
};

// A page of a PDF of several pages: the page as drawn (for the TIFF made from
// the PDF) and as its own sheet file, normalised and read.
struct TPdfPageRead {
  TBitPage Drawn;
  TPageRead Sheet;
};

// The pages of a PDF file drawn and read ahead by workers, each from its own
// copy of the document (sharing the file's bytes), taken in page order. Page
// files are marked as made from `tiffPath`, the TIFF made from the PDF.
class TPdfPagesAhead {
public:
  // `pdf` outlives this.
  TPdfPagesAhead(const TSheetPages &pdf, const TSheetReading &reading, const std::string &tiffPath, int workers);
  TPdfPageRead Take(int index) { return FAhead.Take(static_cast<size_t>(index)); }

private:
  std::vector<std::optional<TSheetPages>> FCopies;
  TReadAhead<TPdfPageRead> FAhead; // stopped before the copies go
};
