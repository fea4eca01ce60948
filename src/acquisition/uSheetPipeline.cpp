/*
 * A sheet image becomes a readout in three steps: a recogniser is set up from a TSheetReading, run
 * on one page, and its page text is split into lines together with page 1's darkness samples.
 * TSheetReader reads files one at a time and reuses its page buffer. TSheetPipeline reads a list
 * of files ahead on worker threads through TReadAhead, one reader per worker, and hands each
 * result out by path. TPdfPagesAhead does the same for the pages of one PDF, with a reopened copy
 * per worker. A recognition error on a page read ahead is kept in the result as an exception
 * pointer.
 */
#include "uSheetPipeline.h"

#include "uDerivedFiles.h"
#include "uImageFile.h"
#include "uImageScore.h"
#include "uPageNormalise.h"
#include "uPhotoPage.h"
#include "uSheetFileNames.h"

#include <algorithm>
#include <sstream>
#include <thread>

namespace {
std::vector<std::string> SplitPageText(const std::string &text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    // Drops a trailing carriage return so "\r\n" text gives the same lines. "a\nb\n" gives two
    // lines with no empty third one, and empty text gives none.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}
} // namespace

void ApplyReading(TImageScore &recogniser, const TSheetReading &reading) {
  recogniser.SetRows(reading.Rows);
  recogniser.SetPositions(reading.Positions);
  recogniser.SetAMThreshold(reading.AMThreshold);
  recogniser.SetPageWidth(reading.PageWidth);
  recogniser.SetRMThreshold(reading.RMThreshold);
  // Measuring is switched on for every reading, whatever the reading holds.
  recogniser.SetMeasuring(true);
}

namespace {
// The reading of the image's one page, which may be turned upright in place.
TSheetReadout RecognisePages(TImagePages &image, const TSheetReading &reading) {
  TImageScore recogniser;
  ApplyReading(recogniser, reading);
  recogniser.Recognise(image);
  TSheetReadout read{SplitPageText(recogniser.PageText()), {}};
  // Only page 1's samples are taken, one Dark value each, in the order the recogniser returns
  // them.
  for (const TRowSample &sample : recogniser.PageSamples(1)) read.Darks.push_back(sample.Dark);
  return read;
}
} // namespace

TSheetReadout RecogniseRows(const TBitPage &page, const TSheetReading &reading) {
  TImagePages image{page};
  return RecognisePages(image, reading);
}

TSheetReadout TSheetReader::Read(const TImageFile &file, const TSheetReading &reading) {
  // Only the first page is a sheet here; reading the others would only find
  // errors on pages nobody scores.
  FPages.resize(1);
  file.PageInto(0, FPages[0]);
  return RecognisePages(FPages, reading);
}

TSheetReadout TSheetReader::Read(const std::string &path, const TSheetReading &reading) {
  // A photo is flattened into one page and recognised directly, bypassing the image loader and the
  // reused buffer.
  if (IsPhotoName(path)) return RecogniseRows(PhotoFilePage(ReadImageFileBytes(path), path), reading);
  return Read(TImageFile::Load(path), reading);
}

TSheetReadout ReadSheetRows(const std::string &path, const TSheetReading &reading) {
  return TSheetReader().Read(path, reading);
}

// hardware_concurrency may report 0 when unknown; max keeps the default at one job or more.
int DefaultScoringJobs() { return std::max(1u, std::thread::hardware_concurrency()); }

namespace {
std::unordered_map<std::string, size_t> IndexOf(const std::vector<std::string> &paths) {
  std::unordered_map<std::string, size_t> index;
  // emplace keeps the first index of a path listed twice, so a duplicate is found at its first
  // position.
  for (size_t i = 0; i < paths.size(); ++i) index.emplace(paths[i], i);
  return index;
}
} // namespace

TPageRead ReadPageAhead(TBitPage page, const TSheetReading &reading, const std::string &mark) {
  // The page is encoded first, outside the try: an encoding error leaves this function, while a
  // recognition error is stored in Error and the encoded page is kept.
  TPageRead read{std::move(page), {}, {}, {}};
  read.Encoded = EncodeTiffG4(read.Page, mark);
  try {
    read.Read = RecogniseRows(read.Page, reading);
  } catch (...) {
    read.Error = std::current_exception();
  }
  return read;
}

// The lambda keeps its own copies of paths and reading. Each worker number selects its own
// TSheetReader, so no page buffer is shared between threads, and workers of 0 or less still gets
// one reader.
TSheetPipeline::TSheetPipeline(std::vector<std::string> paths, const TSheetReading &reading, int workers)
    : FIndex(IndexOf(paths)), FReaders(static_cast<size_t>(std::max(1, workers))),
      FAhead(
          paths.size(),
          [this, paths, reading](size_t index, int worker) {
            return ReadFile(paths[index], reading, IsPdfOrPhotoName(paths[index]),
                            FReaders[static_cast<size_t>(worker)]);
          },
          workers) {}

TSheetPipeline::TFileRead TSheetPipeline::ReadFile(const std::string &path, const TSheetReading &reading, bool pdf,
                                                   TSheetReader &reader) {
  TFileRead read;
  // Here pdf is true for photos too. A source with other than one page returns with no Pdf, so
  // TakeRendered gives nullopt for it. An error opening the file escapes, while an error drawing
  // or reading page 0 is stored.
  if (pdf) {
    const TSheetPages pages(path);
    if (pages.Count() != 1) return read;
    read.Pdf.emplace();
    try {
      read.Pdf->Page = ReadPageAhead(pages.Source(0), reading, DerivedMark(path, 0));
    } catch (...) {
      read.Pdf->RenderError = std::current_exception();
    }
    return read;
  }
  const TImageFile file = TImageFile::Load(path);
  // A multi-page image file is loaded only to count its pages, and its rows are not read ahead.
  read.Single = file.PageCount() == 1;
  if (read.Single) read.Read = reader.Read(file, reading);
  return read;
}

std::optional<TSheetPipeline::TFileRead> TSheetPipeline::TakeRead(const std::string &path) {
  const auto it = FIndex.find(path);
  // A path outside the list, or one whose slot FAhead.Open rejects, is not taken from the workers.
  if (it == FIndex.end() || !FAhead.Open(it->second)) return std::nullopt;
  // A file that cannot be loaded at all raises its error here, as reading it
  // oneself would.
  return FAhead.Take(it->second);
}

std::optional<TSheetReadout> TSheetPipeline::Take(const std::string &path) {
  std::optional<TFileRead> read = TakeRead(path);
  // Both a missing read and a file without a single-page readout give nullopt.
  if (!read || !read->Single) return std::nullopt;
  return std::move(read->Read);
}

std::optional<TRenderedPdf> TSheetPipeline::TakeRendered(const std::string &path) {
  std::optional<TFileRead> read = TakeRead(path);
  if (!read) return std::nullopt;
  return std::move(read->Pdf);
}

TPdfPagesAhead::TPdfPagesAhead(const TSheetPages &pdf, const TSheetReading &reading, const std::string &tiffPath,
                               int workers)
    : FCopies(static_cast<size_t>(std::max(1, workers))),
      FAhead(
          static_cast<size_t>(pdf.Count()),
          [this, &pdf, reading, tiffPath](size_t index, int worker) {
            // Each worker makes one reopened copy on its first page and reuses it, since no reader
            // may serve two threads. Because pdf is captured by reference, it must outlive this
            // object.
            std::optional<TSheetPages> &copy = FCopies[static_cast<size_t>(worker)];
            if (!copy) copy.emplace(pdf.Reopened());
            const int page = static_cast<int>(index);
            TPdfPageRead read{copy->Source(page), {}};
            // Drawn keeps the page as rendered, while Sheet reads the normalised page, marked with
            // the 1-based page number: index 0 becomes page 1.
            read.Sheet = ReadPageAhead(NormalisePage(read.Drawn), reading, DerivedMark(tiffPath, page + 1));
            return read;
          },
          workers) {}
