#include "uScoreRun.h"

#include "EImageError.h"
#include "EUserError.h"
#include "TestSession.h"
#include "TraceLog.h"
#include "uDerivedFiles.h"
#include "uImageFile.h"
#include "uImageScore.h"
#include "uPageNormalise.h"
#include "uRecogErrors.h"
#include "uScanLine.h"
#include "uSheetFileNames.h"
#include "uSheetPages.h"
#include "uSheetPipeline.h"

#include <filesystem>
#include <optional>

namespace fs = std::filesystem;

namespace {
// The sheet note of a run, taken back when the run ends, also on an error.
class TSheetNoteScope {
public:
  explicit TSheetNoteScope(TestSession &session) : FSession(session), FBefore(session.SheetNote()) {}
  ~TSheetNoteScope() { FSession.SetSheetNote(FBefore); }
  TSheetNoteScope(const TSheetNoteScope &) = delete;
  TSheetNoteScope &operator=(const TSheetNoteScope &) = delete;
  void Set(const std::string &note) { FSession.SetSheetNote(note); }

private:
  TestSession &FSession;
  std::string FBefore;
};

// The read-ahead of a run over several sheets, stopped when the run ends,
// also on an error.
struct TPipelineScope {
  std::unique_ptr<TSheetPipeline> &Pipeline;
  ~TPipelineScope() { Pipeline.reset(); }
};

// Raised when the teacher stops a run while a long file is being converted.
struct TConversionStopped {};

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
  const std::string note = FSession.SheetNote();
  try {
    Recognise(path);
  } catch (const EUserError &) {
    RethrowNoted(note);
  }
  SheetDone();
}

// The error that ends a run over several sheets names the sheet on its last
// line, once, whichever step raised it.
void TScoreRun::RethrowNoted(const std::string &note) {
  if (note.empty() || FErrorNoted) throw;
  FErrorNoted = true;
  try {
    throw;
  } catch (const ERecognitionError &e) {
    throw ERecognitionError(std::string(e.what()) + "\r\n" + note);
  } catch (const EImageError &e) {
    throw EImageError(std::string(e.what()) + "\r\n" + note);
  } catch (const EUserError &e) {
    throw EUserError(std::string(e.what()) + "\r\n" + note);
  }
}

void TScoreRun::Recognise(const std::string &path) {
  TBusyScope busy(FFeedback);
  std::optional<std::vector<std::string>> rows;
  if (FPageRows && FPageRows->Path == path) {
    TPreread page = std::move(*FPageRows);
    FPageRows.reset();
    if (page.Error) std::rethrow_exception(page.Error);
    rows = std::move(page.Rows);
  }
  if (!rows && FPipeline) rows = FPipeline->Take(path);
  if (!rows) rows = ReadSheetRows(path, Reading());
  const std::string line = ConvertRowsToLine(*rows, FSession.IdDigits);
  FScoredSheets.push_back(path);
  if (FMaster)
    FSession.IngestMasterLine(line);
  else
    FSession.IngestStudentLine(line);
}

// The trace log records each sheet's reading in order: a traced run reads
// its sheets itself.
bool TScoreRun::ReadsAhead() const { return FJobs > 1 && !TraceOn(); }

TSheetReading TScoreRun::Reading() const {
  TSheetReading reading;
  reading.Rows = kSheetRows;
  reading.Positions = 15;
  reading.AMThreshold = FSession.AMThreshold;
  reading.PageWidth = FSession.PageWidth;
  reading.RMThreshold = FSession.RMThreshold;
  return reading;
}

void TScoreRun::SheetDone() {
  ++FDone;
  if (FTotal > 1 && !FFeedback.SheetScored(FDone, FTotal)) FStopped = true;
  FFeedback.ProcessMessages();
}

void TScoreRun::ScoreFile(const std::string &path) {
  FPageRows.reset(); // rows read ahead belong to the file that took them
  std::string working;
  try {
    working = WorkingTiff(path);
  } catch (const TConversionStopped &) {
    FStopped = true;
    return;
  }
  TraceWrite("ScoreFile: " + path);
  ScorePages(path, working);
}

void TScoreRun::ScorePages(const std::string &path, const std::string &working) {
  // Pages are read one at a time: a damaged page ends the run there, after
  // the pages before it were scored.
  const TImageFile file = TImageFile::Load(working);
  const int count = file.PageCount();
  if (count <= 1) {
    ScoreSheetImage(working);
    return;
  }
  // The file's pages join the sheets of the run (the file counted once already).
  FTotal = FInFolder ? FTotal + count - 1 : FDone + count;
  const std::string base = BaseName(path);
  // Workers decode, normalise, encode and recognise the pages ahead; the run
  // writes each page's file and scores it in page order.
  std::unique_ptr<TReadAhead<TPageRead>> ahead;
  if (ReadsAhead()) ahead = ReadPagesAhead(file);
  TSheetNoteScope note(FSession);
  for (int p = 1; p <= count && !FStopped; ++p) {
    TPageRead read = ahead ? ahead->Take(p - 1) : TPageRead{NormalisePage(file.Page(p - 1)), {}, {}, {}};
    const TBitPage &page = read.Page;
    const std::string pageFile =
        ahead ? PutDerivedPage(PageFilePath(base, p), page, read.Encoded, working)
              : PutDerivedFile(PageFilePath(base, p), {1, [&page](int) { return page; }}, working);
    NoteDerived(pageFile);
    note.Set("File: " + path + ", page " + std::to_string(p));
    if (ahead) FPageRows = TPreread{pageFile, std::move(read.Rows), read.Error};
    ScoreSheetImage(pageFile);
  }
}

std::unique_ptr<TReadAhead<TPageRead>> TScoreRun::ReadPagesAhead(const TImageFile &file) const {
  // A page that cannot be decoded raises its error when taken; one that
  // cannot be recognised is written first, as the run reads its file.
  return std::make_unique<TReadAhead<TPageRead>>(
      file.PageCount(),
      [&file, reading = Reading()](size_t index, int) {
        return ReadPageAhead(NormalisePage(file.Page(static_cast<int>(index))), reading);
      },
      FJobs);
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
  const std::string target = BaseName(path) + ".TIF";
  // A one-page PDF of a folder run was rendered, encoded and read by a worker.
  std::optional<TRenderedPdf> rendered;
  if (FPipeline && pdf.Count() == 1) rendered = FPipeline->TakeRendered(path);
  if (rendered && !rendered->RenderError) {
    const std::string tiff = PutDerivedPage(target, rendered->Page.Page, rendered->Page.Encoded, path);
    NoteDerived(tiff);
    FPageRows = TPreread{tiff, std::move(rendered->Page.Rows), rendered->Page.Error};
    return tiff;
  }
  // Workers render the pages ahead; the file is written in page order.
  std::unique_ptr<TPdfPagesAhead> ahead;
  if (ReadsAhead() && pdf.Count() > 1) ahead = std::make_unique<TPdfPagesAhead>(pdf, FJobs);
  const TPageSource pages{pdf.Count(), [&](int i) {
                            if (rendered) std::rethrow_exception(rendered->RenderError);
                            TBitPage page = ahead ? ahead->Take(i) : pdf.Source(i);
                            // The file in the making is dropped when the teacher stops here.
                            if (pdf.Count() > 1 && !FFeedback.PageRead(i + 1, pdf.Count())) throw TConversionStopped{};
                            return page;
                          }};
  const std::string tiff = PutDerivedFile(target, pages, path);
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
  struct TInFolder {
    bool &Flag;
    ~TInFolder() { Flag = false; }
  } inFolder{FInFolder = true};
  FTotal = FDone + int(names.size());
  StartPipeline(folder, names);
  TPipelineScope pipeline{FPipeline};
  TSheetNoteScope note(FSession);
  for (const std::string &name : names) {
    if (FStopped) break;
    const std::string path = WithTrailingSeparator(folder) + name;
    if (IsDerivedHere(path)) {
      TraceWrite("ScoreFile: " + path + " was read through its source already");
      --FTotal;
      continue;
    }
    note.Set("File: " + path);
    try {
      ScoreFile(path);
    } catch (const EUserError &) {
      RethrowNoted(FSession.SheetNote());
    }
  }
}

void TScoreRun::StartPipeline(const std::string &folder, const std::vector<std::string> &names) {
  if (!ReadsAhead()) return;
  std::vector<std::string> sheets;
  for (const std::string &name : names) {
    const std::string path = WithTrailingSeparator(folder) + name;
    // ".TIFF" files are moved first: the run reads those.
    const std::string extension = UpperExtension(name);
    if ((extension == ".TIF" || extension == ".PDF") && !IsDerivedHere(path)) sheets.push_back(path);
  }
  FPipeline = std::make_unique<TSheetPipeline>(std::move(sheets), Reading(), FJobs);
}

void TScoreRun::ScoreSheetList(const std::vector<std::string> &files) {
  FTotal = FDone + int(files.size());
  // Scanned sheets are one page each: all of them are read ahead.
  if (ReadsAhead()) FPipeline = std::make_unique<TSheetPipeline>(files, Reading(), FJobs);
  TPipelineScope pipeline{FPipeline};
  TSheetNoteScope note(FSession);
  for (const std::string &file : files) {
    if (FStopped) break;
    if (files.size() > 1) note.Set("File: " + file);
    ScoreSheetImage(file);
  }
}

void ScoreSheetImage(TestSession &session, const std::string &path, bool master) {
  TScoreRun(session, master).ScoreSheetImage(path);
}

void ScoreFile(TestSession &session, const std::string &path, bool master) {
  TScoreRun(session, master).ScoreFile(path);
}

void ScoreFolder(TestSession &session, const std::string &folder) { TScoreRun(session, false).ScoreFolder(folder); }
