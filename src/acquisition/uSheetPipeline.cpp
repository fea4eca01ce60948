#include "uSheetPipeline.h"

#include "uImageFile.h"
#include "uImageScore.h"

#include <algorithm>
#include <sstream>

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
} // namespace

std::vector<std::string> ReadSheetRows(const std::string &path, const TSheetReading &reading) {
  // Only the first page is a sheet here; reading the others would only find
  // errors on pages nobody scores.
  TImagePages image{TImageFile::Load(path).Page(0)};
  TImageScore recogniser;
  recogniser.SetRows(reading.Rows);
  recogniser.SetPositions(reading.Positions);
  recogniser.SetAMThreshold(reading.AMThreshold);
  recogniser.SetPageWidth(reading.PageWidth);
  recogniser.SetRMThreshold(reading.RMThreshold);
  recogniser.Recognise(image);
  return SplitPageText(recogniser.PageText());
}

int DefaultScoringJobs() { return std::max(1u, std::thread::hardware_concurrency()); }

TSheetPipeline::TSheetPipeline(std::vector<std::string> paths, const TSheetReading &reading, int workers)
    : FPaths(std::move(paths)), FReading(reading), FWindow(4 * static_cast<size_t>(std::max(1, workers))),
      FResults(FPaths.size()) {
  for (size_t i = 0; i < FPaths.size(); ++i) FIndex.emplace(FPaths[i], i);
  for (int w = 0; w < std::max(1, workers); ++w) FWorkers.emplace_back([this] { Work(); });
}

TSheetPipeline::~TSheetPipeline() {
  {
    std::lock_guard<std::mutex> lock(FLock);
    FStop = true;
  }
  FChanged.notify_all();
  for (std::thread &t : FWorkers) t.join();
}

void TSheetPipeline::Work() {
  for (;;) {
    size_t index;
    {
      std::unique_lock<std::mutex> lock(FLock);
      FChanged.wait(lock, [this] { return FStop || FNext >= FPaths.size() || FNext < FTaken + FWindow; });
      if (FStop || FNext >= FPaths.size()) return;
      index = FNext++;
    }
    Read(index);
  }
}

void TSheetPipeline::Read(size_t index) {
  TResult result;
  result.Done = true;
  try {
    // A file of several pages is split by the run itself, in order.
    result.Single = TImageFile::Load(FPaths[index]).PageCount() == 1;
    if (result.Single) result.Rows = ReadSheetRows(FPaths[index], FReading);
  } catch (...) {
    result.Single = true;
    result.Error = std::current_exception();
  }
  {
    std::lock_guard<std::mutex> lock(FLock);
    FResults[index] = std::move(result);
  }
  FChanged.notify_all();
}

std::optional<std::vector<std::string>> TSheetPipeline::Take(const std::string &path) {
  const auto it = FIndex.find(path);
  if (it == FIndex.end()) return std::nullopt;
  const size_t index = it->second;
  TResult result;
  {
    std::unique_lock<std::mutex> lock(FLock);
    if (FResults[index].Taken) return std::nullopt;
    FTaken = std::max(FTaken, index);
    FChanged.notify_all();
    FChanged.wait(lock, [&] { return FResults[index].Done; });
    result = std::move(FResults[index]);
    FResults[index] = TResult{};
    FResults[index].Taken = true;
    FTaken = std::max(FTaken, index + 1);
  }
  FChanged.notify_all();
  if (!result.Single) return std::nullopt;
  if (result.Error) std::rethrow_exception(result.Error);
  return std::move(result.Rows);
}
