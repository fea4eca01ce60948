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
#include "uSheetOverrides.h"
#include "uSheetPages.h"
#include "uSheetPipeline.h"
#include "uTiffPages.h"

#include <exception>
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

// Messages about the sheets that would repeat sheet after sheet are gathered
// over a run and shown when it ends, also when an error ends it (before the
// error's own box).
class TRunMessagesScope {
public:
  explicit TRunMessagesScope(TestSession &session) : FSession(session) { FSession.BeginSheetRun(); }
  ~TRunMessagesScope() noexcept(false) {
    if (std::uncaught_exceptions() == FUncaught) {
      FSession.EndSheetRun();
      return;
    }
    try {
      FSession.EndSheetRun();
    } catch (...) {
    }
  }
  TRunMessagesScope(const TRunMessagesScope &) = delete;
  TRunMessagesScope &operator=(const TRunMessagesScope &) = delete;

private:
  TestSession &FSession;
  int FUncaught = std::uncaught_exceptions();
};

// The name of the file being scored, set while it is scored.
template <typename TName> class TNameScope {
public:
  TNameScope(std::optional<TName> &name, TName value) : FName(name), FBefore(name) { FName = std::move(value); }
  ~TNameScope() { FName = FBefore; }
  TNameScope(const TNameScope &) = delete;
  TNameScope &operator=(const TNameScope &) = delete;

private:
  std::optional<TName> &FName;
  std::optional<TName> FBefore;
};

// The read-ahead of a run over several sheets, stopped when the run ends,
// also on an error.
struct TPipelineScope {
  std::unique_ptr<TSheetPipeline> &Pipeline;
  ~TPipelineScope() { Pipeline.reset(); }
};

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
  std::optional<TSheetReadout> read;
  if (FPageRows && FPageRows->Path == path) {
    TPreread page = std::move(*FPageRows);
    FPageRows.reset();
    if (page.Error) std::rethrow_exception(page.Error);
    read = std::move(page.Read);
  }
  if (!read && FPipeline) read = FPipeline->Take(path);
  if (!read) read = FReader.Read(path, Reading());
  std::string line = ConvertRowsToLine(read->Rows, FSession.IdDigits);
  const TJudgedSheet sheet = Judged(path, *read);
  FScoredSheets.push_back(path);
  const bool overrides = FOverrides && !FMaster;
  if (overrides) line = FOverrides->Apply(FSession, sheet.File, sheet.Page, line);
  if (FMaster)
    FSession.IngestMasterLine(line, sheet);
  else
    FSession.IngestStudentLine(line, sheet);
  if (overrides) FOverrides->Ingested(FSession);
}

// The readings of a sheet judged for doubt, named as the run names the sheet.
TJudgedSheet TScoreRun::Judged(const std::string &path, const TSheetReadout &read) const {
  const TSheetName name = FSheetName.value_or(TSheetName{path, 1});
  return {name.File, name.Page, path,
          JudgeSheet(read.Rows, read.Darks, FSession.IdDigits, FSession.AMThreshold, FSession.DoubtRules)};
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
  const TRunMessagesScope messages(FSession);
  const TNameScope<TSheetName> name(FSheetName, {path, 1});
  FPageRows.reset(); // rows read ahead belong to the file that took them
  if (IsPdfOrPhotoName(path)) { // a photo is made into its page file as a one-page PDF is
    ScorePdf(path);
    return;
  }
  // A ".tif" in any case is its own base + ".TIF"; other names are read as given.
  const std::string working = IsTiffLongName(path) ? MovedTiff(path) : path;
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
  JoinPages(count);
  const std::string base = BaseName(path);
  // Workers decode, normalise, encode and recognise the pages ahead; the run
  // writes each page's file and scores it in page order.
  std::unique_ptr<TReadAhead<TPageRead>> ahead;
  if (ReadsAhead()) ahead = ReadPagesAhead(file, working);
  TSheetNoteScope note(FSession);
  for (int p = 1; p <= count && !FStopped; ++p) {
    note.Set("File: " + path + ", page " + std::to_string(p));
    FSheetName->Page = p;
    TPageRead read = ahead ? ahead->Take(p - 1) : TPageRead{NormalisePage(file.Page(p - 1)), {}, {}, {}};
    ScorePageFile(PageFilePath(base, p), read, working, p, ahead != nullptr);
  }
}

// The file's pages join the sheets of the run (the file counted once already).
void TScoreRun::JoinPages(int count) { FTotal = FInFolder ? FTotal + count - 1 : FDone + count; }

// Writes a page of a multi-page file as its own sheet file and scores it;
// `read` holds the page, and its bytes and row lines when a worker read it.
void TScoreRun::ScorePageFile(const std::string &target, TPageRead &read, const std::string &source, int pageNo,
                              bool readAhead) {
  const TBitPage &page = read.Page;
  const std::string mark = DerivedMark(source, pageNo);
  const std::string pageFile = readAhead ? PutDerivedPage(target, page, read.Encoded, source, mark)
                                         : PutDerivedFile(target, {1, [&page](int) { return page; }}, source, mark);
  NoteDerived(pageFile);
  if (readAhead) FPageRows = TPreread{pageFile, std::move(read.Read), read.Error};
  ScoreSheetImage(pageFile);
}

std::unique_ptr<TReadAhead<TPageRead>> TScoreRun::ReadPagesAhead(const TImageFile &file,
                                                                 const std::string &working) const {
  // A page that cannot be decoded raises its error when taken; one that
  // cannot be recognised is written first, as the run reads its file.
  return std::make_unique<TReadAhead<TPageRead>>(
      file.PageCount(),
      [&file, working, reading = Reading()](size_t index, int) {
        const int page = static_cast<int>(index);
        return ReadPageAhead(NormalisePage(file.Page(page)), reading, DerivedMark(working, page + 1));
      },
      FJobs);
}

// A PDF is drawn and scored a page at a time: the TIFF made from it is
// written as its pages are drawn and replaces any earlier one only when it is
// whole, while each page is split off and scored at once, so a long file's
// first sheets are scored (and a bad page found) without waiting for the rest.
void TScoreRun::ScorePdf(const std::string &path) {
  const TSheetPages pdf(path);
  // Without this check an older file of the derived name would be scored instead.
  if (pdf.Count() == 0) throw EUserError("The PDF file \"" + path + "\" holds no pages.  Cannot Score Image.");
  if (pdf.Count() == 1) {
    const std::string tiff = PdfSinglePage(path, pdf);
    TraceWrite("ScoreFile: " + path);
    ScoreSheetImage(tiff);
    return;
  }
  TraceWrite("ScoreFile: " + path);
  const int count = pdf.Count();
  const std::string target = BaseName(path) + ".TIF", mark = DerivedMark(path, 0);
  TTiffInMaking whole(DerivedTarget(target, path, mark), mark);
  JoinPages(count);
  std::unique_ptr<TPdfPagesAhead> ahead;
  if (ReadsAhead()) ahead = std::make_unique<TPdfPagesAhead>(pdf, Reading(), target, FJobs);
  TSheetNoteScope note(FSession);
  for (int p = 1; p <= count && !FStopped; ++p) {
    note.Set("File: " + path + ", page " + std::to_string(p));
    FSheetName->Page = p;
    TPdfPageRead read = ahead ? ahead->Take(p - 1) : TPdfPageRead{pdf.Source(p - 1), {}};
    if (!ahead) read.Sheet.Page = NormalisePage(read.Drawn);
    whole.Add(read.Drawn);
    ScorePageFile(PageFilePath(BaseName(path), p), read.Sheet, target, p, ahead != nullptr);
  }
  // A run stopped half way leaves the earlier TIFF as it was.
  if (whole.Pages() < count) return;
  whole.Commit();
  NoteDerived(whole.Target());
}

// A one-page PDF becomes base + ".TIF", read by a worker in a folder run.
std::string TScoreRun::PdfSinglePage(const std::string &path, const TSheetPages &pdf) {
  const std::string target = BaseName(path) + ".TIF", mark = DerivedMark(path, 0);
  std::optional<TRenderedPdf> rendered;
  if (FPipeline) rendered = FPipeline->TakeRendered(path);
  if (rendered && rendered->RenderError) std::rethrow_exception(rendered->RenderError);
  std::string tiff;
  if (rendered) {
    tiff = PutDerivedPage(target, rendered->Page.Page, rendered->Page.Encoded, path, mark);
    FPageRows = TPreread{tiff, std::move(rendered->Page.Read), rendered->Page.Error};
  } else {
    const TBitPage page = pdf.Source(0);
    tiff = PutDerivedFile(target, {1, [&page](int) { return page; }}, path, mark);
  }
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
  const TRunMessagesScope messages(FSession);
  TBusyScope busy(FFeedback); // spans the run, as for a list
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
    if ((extension == ".TIF" || extension == ".PDF" || IsPhotoName(name)) && !IsDerivedHere(path))
      sheets.push_back(path);
  }
  FPipeline = std::make_unique<TSheetPipeline>(std::move(sheets), Reading(), FJobs);
}

void TScoreRun::ScoreSheetList(const std::vector<std::string> &files) {
  // The run's progress box closes when the outermost busy scope ends: it
  // spans the run, so that the box of the last sheet is closed too.
  const TRunMessagesScope messages(FSession);
  TBusyScope busy(FFeedback);
  FTotal = FDone + int(files.size());
  // Scanned sheets are one page each: all of them are read ahead.
  if (ReadsAhead()) FPipeline = std::make_unique<TSheetPipeline>(files, Reading(), FJobs);
  TPipelineScope pipeline{FPipeline};
  TSheetNoteScope note(FSession);
  for (const std::string &file : files) {
    if (FStopped) break;
    if (files.size() > 1) note.Set("File: " + file);
    const TNameScope<TSheetName> name(FSheetName, {file, 1});
    if (IsPhotoName(file))
      ScoreFile(file); // its page file is written as for a photo chosen by hand
    else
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
