#pragma once
// Scoring sheet images into a session: one image, one file (PDF, ".TIFF",
// multi-page) or every sheet image of a folder. A run reads its sheets either
// as the master key or as student records, decided once when it starts.
//
// An error while a sheet is loaded or recognised ends the whole run: later
// sheets, pages and files are not scored, sheets scored before it stay in the
// session, and the error (an EUserError) carries the message for the user.
#include "IScoreFeedback.h"
#include "uSheetPipeline.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

class TestSession;

class TScoreRun {
public:
  TScoreRun(TestSession &session, bool master, IScoreFeedback &feedback);
  TScoreRun(TestSession &session, bool master); // headless: no cursor, no messages
  ~TScoreRun();

  // Worker threads that read a folder's sheets ahead of scoring (1: the run
  // reads every sheet itself). Records, messages and exports are the same
  // whatever the number.
  void SetJobs(int jobs) { FJobs = jobs; }

  // Recognises the first page of the file and ingests its row lines.
  void ScoreSheetImage(const std::string &path);
  // A PDF is converted to base + ".TIF", a ".TIFF" file moved there; a
  // multi-page file is split into base + "001.TIF"... and each page scored.
  void ScoreFile(const std::string &path);
  // Every ".TIF", ".TIFF" and ".PDF" file of the folder (not its subfolders),
  // in name order without regard to case, collected before scoring starts.
  void ScoreFolder(const std::string &folder);

  bool Master() const { return FMaster; }
  // The image files recognised, in order.
  const std::vector<std::string> &ScoredSheets() const { return FScoredSheets; }

private:
  TSheetReading Reading() const;
  void StartPipeline(const std::string &folder, const std::vector<std::string> &names);
  std::string WorkingTiff(const std::string &path);
  std::string PdfWorkingTiff(const std::string &path);
  std::string MovedTiff(const std::string &path);
  void ScorePages(const std::string &path, const std::string &working);
  void NoteDerived(const std::string &path);
  bool IsDerivedHere(const std::string &path) const;

  TestSession &FSession;
  bool FMaster;
  TNoFeedback FNoFeedback;
  IScoreFeedback &FFeedback;
  std::vector<std::string> FScoredSheets;
  // Files this run wrote or found as results of its sources: a folder run
  // scores them through their source, never again on their own.
  std::set<std::string> FDerived;
  int FJobs = 1;
  std::unique_ptr<TSheetPipeline> FPipeline; // during a folder run with several jobs
};

// The image files of a folder that a folder run scores, sorted without regard
// to case (names equal but for case in byte order).
std::vector<std::string> CollectSheetFiles(const std::string &folder);

// The same operations for one call each.
void ScoreSheetImage(TestSession &session, const std::string &path, bool master);
void ScoreFile(TestSession &session, const std::string &path, bool master);
void ScoreFolder(TestSession &session, const std::string &folder);
