#pragma once
// Scoring sheet images into a session: one image, one file (PDF, ".TIFF",
// multi-page) or every sheet image of a folder. A run reads its sheets either
// as the master key or as student records, decided once when it starts.
//
// An error while a sheet is loaded or recognised ends the whole run: later
// sheets, pages and files are not scored, sheets scored before it stay in the
// session, and the error (an EUserError) carries the message for the user.
// In a run over several sheets every message about a sheet, and such an
// error, ends with a line naming the file (and page); the feedback hears of
// each sheet scored and may stop the run after it.
#include "IScoreFeedback.h"
#include "uDoubtRules.h"
#include "uReadAhead.h"
#include "uSheetPipeline.h"

#include <exception>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class TestSession;
class TImageFile;
class TSheetPages;
class TSheetOverrides;

class TScoreRun {
public:
  TScoreRun(TestSession &session, bool master, IScoreFeedback &feedback);
  TScoreRun(TestSession &session, bool master); // headless: no cursor, no messages
  ~TScoreRun();

  // Worker threads that read ahead of scoring: the sheets of a folder or a
  // list, the pages of a multi-page file, the pages of a PDF being rendered
  // (1: the run reads every sheet itself). Records, messages, the files
  // written and exports are the same whatever the number.
  void SetJobs(int jobs) { FJobs = jobs; }
  // A teacher's overrides, applied to each student sheet before it is taken in.
  void SetOverrides(TSheetOverrides *overrides) { FOverrides = overrides; }

  // Recognises the first page of the file and ingests its row lines.
  void ScoreSheetImage(const std::string &path);
  // A PDF or a photo is converted to base + ".TIF", a ".TIFF" file moved there; a
  // multi-page file is split into base + "001.TIF"... and each page scored.
  // A PDF's pages are drawn, split and scored one by one.
  void ScoreFile(const std::string &path);
  // Every ".TIF", ".TIFF", ".PDF" and photo file of the folder (not its subfolders),
  // in name order without regard to case, collected before scoring starts.
  void ScoreFolder(const std::string &folder);
  // Each listed sheet image in list order (the scanning window's files), with
  // the progress, stop and sheet naming of a folder run.
  void ScoreSheetList(const std::vector<std::string> &files);

  bool Master() const { return FMaster; }
  bool Stopped() const { return FStopped; } // the feedback asked to stop
  // The image files recognised, in order.
  const std::vector<std::string> &ScoredSheets() const { return FScoredSheets; }

private:
  std::string MovedTiff(const std::string &path);
  void ScorePdf(const std::string &path);
  std::string PdfSinglePage(const std::string &path, const TSheetPages &pdf);
  // A reading made ahead for the sheet file at `Path`, taken when it is scored.
  struct TPreread {
    std::string Path;
    TSheetReadout Read;
    std::exception_ptr Error;
  };
  // The file being scored and its page, as the run's messages name them.
  struct TSheetName {
    std::string File;
    int Page = 1;
  };
  TJudgedSheet Judged(const std::string &path, const TSheetReadout &read) const;
  void ScorePages(const std::string &path, const std::string &working);
  void JoinPages(int count);
  void ScorePageFile(const std::string &target, TPageRead &read, const std::string &source, int pageNo, bool readAhead);
  std::unique_ptr<TReadAhead<TPageRead>> ReadPagesAhead(const TImageFile &file, const std::string &working) const;
  void NoteDerived(const std::string &path);
  bool IsDerivedHere(const std::string &path) const;
  void Recognise(const std::string &path);
  TSheetReading Reading() const;
  bool ReadsAhead() const; // workers read sheets and pages ahead of the run
  void StartPipeline(const std::string &folder, const std::vector<std::string> &names);
  void SheetDone();
  [[noreturn]] void RethrowNoted(const std::string &note);

  TestSession &FSession;
  bool FMaster;
  TNoFeedback FNoFeedback;
  IScoreFeedback &FFeedback;
  std::vector<std::string> FScoredSheets;
  int FDone = 0, FTotal = 0; // sheets scored, sheets known (a run over several)
  bool FInFolder = false;
  bool FStopped = false;
  bool FErrorNoted = false; // the error on its way out names its sheet already
  // Files this run wrote or found as results of its sources: a folder run
  // scores them through their source, never again on their own.
  std::set<std::string> FDerived;
  int FJobs = 1;
  TSheetReader FReader;                      // the sheets the run reads itself
  std::unique_ptr<TSheetPipeline> FPipeline; // during a folder run with several jobs
  std::optional<TPreread> FPageRows;         // the page of a multi-page file being scored
  TSheetOverrides *FOverrides = nullptr;
  std::optional<TSheetName> FSheetName;      // while a file is scored
};

// The image files of a folder that a folder run scores, sorted without regard
// to case (names equal but for case in byte order).
std::vector<std::string> CollectSheetFiles(const std::string &folder);

// The same operations for one call each.
void ScoreSheetImage(TestSession &session, const std::string &path, bool master);
void ScoreFile(TestSession &session, const std::string &path, bool master);
void ScoreFolder(TestSession &session, const std::string &folder);
