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

#include <filesystem>
#include <sstream>

namespace fs = std::filesystem;

namespace {
std::vector<std::string> SplitPageText(const std::string &text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

std::string Canonical(const std::string &path) {
  std::error_code ec;
  fs::path p = fs::weakly_canonical(path, ec);
  return ec ? path : p.string();
}
} // namespace

TScoreRun::TScoreRun(TestSession &session, bool master, IScoreFeedback &feedback)
    : FSession(session), FMaster(master), FFeedback(feedback) {}

TScoreRun::TScoreRun(TestSession &session, bool master) : FSession(session), FMaster(master), FFeedback(FNoFeedback) {}

void TScoreRun::ScoreSheetImage(const std::string &path) {
  TBusyScope busy(FFeedback);
  // Only the first page is a sheet here; reading the others would only find
  // errors on pages nobody scores.
  TImagePages image{TImageFile::Load(path).Page(0)};
  TImageScore recogniser;
  recogniser.SetRows(kSheetRows);
  recogniser.SetPositions(15);
  recogniser.SetAMThreshold(FSession.AMThreshold);
  recogniser.SetPageWidth(FSession.PageWidth);
  recogniser.SetRMThreshold(FSession.RMThreshold);
  recogniser.Recognise(image);
  const std::string line = ConvertRowsToLine(SplitPageText(recogniser.PageText()), FSession.IdDigits);
  FScoredSheets.push_back(path);
  if (FMaster)
    FSession.IngestMasterLine(line);
  else
    FSession.IngestStudentLine(line);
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
  for (const std::string &name : CollectSheetFiles(folder)) {
    const std::string path = WithTrailingSeparator(folder) + name;
    if (IsDerivedHere(path)) {
      TraceWrite("ScoreFile: " + path + " was read through its source already");
      continue;
    }
    ScoreFile(path);
    FFeedback.ProcessMessages();
  }
}

void ScoreSheetImage(TestSession &session, const std::string &path, bool master) {
  TScoreRun(session, master).ScoreSheetImage(path);
}

void ScoreFile(TestSession &session, const std::string &path, bool master) {
  TScoreRun(session, master).ScoreFile(path);
}

void ScoreFolder(TestSession &session, const std::string &folder) { TScoreRun(session, false).ScoreFolder(folder); }
