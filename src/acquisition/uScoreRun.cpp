#include "uScoreRun.h"

#include "EUserError.h"
#include "TestSession.h"
#include "TraceLog.h"
#include "uDerivedFiles.h"
#include "uImageFile.h"
#include "uImageScore.h"
#include "uPageNormalise.h"
#include "uScanLine.h"
#include "uSheetFileNames.h"
#include "uSheetPages.h"
#include "uSheetPipeline.h"

#include <filesystem>
#include <optional>

namespace fs = std::filesystem;

namespace {
std::string Canonical(const std::string &path) {
  std::error_code ec;
  fs::path p = fs::weakly_canonical(path, ec);
  return ec ? path : p.string();
}
} // namespace

TScoreRun::TScoreRun(TestSession &session, bool master, IScoreFeedback &feedback)
    : FSession(session), FMaster(master), FFeedback(feedback) {}

TScoreRun::TScoreRun(TestSession &session, bool master) : FSession(session), FMaster(master), FFeedback(FNoFeedback) {}

TScoreRun::~TScoreRun() = default;

void TScoreRun::ScoreSheetImage(const std::string &path) {
  TBusyScope busy(FFeedback);
  std::optional<std::vector<std::string>> rows;
  if (FPipeline) rows = FPipeline->Take(path);
  if (!rows) rows = ReadSheetRows(path, Reading());
  const std::string line = ConvertRowsToLine(*rows, FSession.IdDigits);
  FScoredSheets.push_back(path);
  if (FMaster)
    FSession.IngestMasterLine(line);
  else
    FSession.IngestStudentLine(line);
}

TSheetReading TScoreRun::Reading() const {
  TSheetReading reading;
  reading.Rows = kSheetRows;
  reading.Positions = 15;
  reading.AMThreshold = FSession.AMThreshold;
  reading.PageWidth = FSession.PageWidth;
  reading.RMThreshold = FSession.RMThreshold;
  return reading;
}

void TScoreRun::ScoreFile(const std::string &path) {
  const std::string working = WorkingTiff(path);
  TraceWrite("ScoreFile: " + path);
  ScorePages(path, working);
}

void TScoreRun::ScorePages(const std::string &path, const std::string &working) {
  // Pages are read one at a time: a damaged page ends the run there, after
  // the pages before it were scored.
  const TImageFile file = TImageFile::Load(working);
  if (file.PageCount() <= 1) {
    ScoreSheetImage(working);
    return;
  }
  const std::string base = BaseName(path);
  for (int p = 1; p <= file.PageCount(); ++p) {
    const TBitPage page = NormalisePage(file.Page(p - 1));
    const std::string pageFile = PutDerivedFile(PageFilePath(base, p), {1, [&page](int) { return page; }}, working);
    NoteDerived(pageFile);
    ScoreSheetImage(pageFile);
  }
}

std::string TScoreRun::WorkingTiff(const std::string &path) {
  if (IsPdfName(path)) return PdfWorkingTiff(path);
  if (IsTiffLongName(path)) return MovedTiff(path);
  // A ".tif" in any case is its own base + ".TIF"; other names are read as given.
  return path;
}

std::string TScoreRun::PdfWorkingTiff(const std::string &path) {
  const TSheetPages pdf(path);
  // Without this check an older file of the derived name would be scored instead.
  if (pdf.Count() == 0) throw EUserError("The PDF file \"" + path + "\" holds no pages.  Cannot Score Image.");
  const TPageSource pages{pdf.Count(), [&pdf](int i) { return pdf.Source(i); }};
  const std::string tiff = PutDerivedFile(BaseName(path) + ".TIF", pages, path);
  NoteDerived(tiff);
  return tiff;
}

std::string TScoreRun::MovedTiff(const std::string &path) {
  const std::string target = BaseName(path) + ".TIF";
  // A file of that name is another sheet image: the ".TIFF" file is then read
  // where it is, so neither is lost nor scored twice.
  if (!ExistingFileLike(target).empty()) return path;
  std::error_code ec;
  fs::rename(path, target, ec);
  return ec ? path : target;
}

void TScoreRun::NoteDerived(const std::string &path) { FDerived.insert(Canonical(path)); }

bool TScoreRun::IsDerivedHere(const std::string &path) const { return FDerived.count(Canonical(path)) > 0; }

void TScoreRun::ScoreFolder(const std::string &folder) {
  const std::vector<std::string> names = CollectSheetFiles(folder);
  StartPipeline(folder, names);
  struct TStop {
    std::unique_ptr<TSheetPipeline> &Pipeline;
    ~TStop() { Pipeline.reset(); }
  } stop{FPipeline};
  for (const std::string &name : names) {
    const std::string path = WithTrailingSeparator(folder) + name;
    if (IsDerivedHere(path)) {
      TraceWrite("ScoreFile: " + path + " was read through its source already");
      continue;
    }
    ScoreFile(path);
    FFeedback.ProcessMessages();
  }
}

void TScoreRun::StartPipeline(const std::string &folder, const std::vector<std::string> &names) {
  // The trace log records each sheet's reading in order: a traced run reads
  // its sheets itself.
  if (FJobs <= 1 || TraceOn()) return;
  std::vector<std::string> sheets;
  for (const std::string &name : names) {
    const std::string path = WithTrailingSeparator(folder) + name;
    // PDF and ".TIFF" files are converted or moved first: the run reads those.
    if (UpperExtension(name) == ".TIF" && !IsDerivedHere(path)) sheets.push_back(path);
  }
  FPipeline = std::make_unique<TSheetPipeline>(std::move(sheets), Reading(), FJobs);
}

void ScoreSheetImage(TestSession &session, const std::string &path, bool master) {
  TScoreRun(session, master).ScoreSheetImage(path);
}

void ScoreFile(TestSession &session, const std::string &path, bool master) {
  TScoreRun(session, master).ScoreFile(path);
}

void ScoreFolder(TestSession &session, const std::string &folder) { TScoreRun(session, false).ScoreFolder(folder); }
