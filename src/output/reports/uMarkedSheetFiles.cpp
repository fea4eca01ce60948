// The marked sheets as files: the class in one PDF, a PDF per student in a
// folder, or both from one drawing.
#include "EUserError.h"
#include "ReportFiles.h"
#include "uMarkedSheets.h"

#include <filesystem>
#include <memory>

namespace {
// Receives every page the document hands on and passes it to the class PDF, to the current
// student's PDF, or to both, so one drawing of the pages feeds both kinds of file.
class TMarkedFilesSink : public IReportPageSink {
public:
  TMarkedFilesSink(const std::string &file, std::string folder, const TReportFileShape &shape)
      : FFolder(std::move(folder)), FShape(shape) {
    // An empty file name opens no class PDF: FClass stays null, and AddPage and Finish skip it.
    if (!file.empty()) FClass = OpenReportPdf(file, shape);
  }
  // The pages before were handed on: the previous student's file is complete.
  void Student(const TMarkedStudent &who, const std::function<void(const TMarkedStudent &)> &onStudent) {
    // The previous student's file is finished before onStudent runs, so the callback always sees
    // that file complete.
    if (!FFolder.empty() && FOne) {
      FOne->Finish();
      FOne.reset();
    }
    if (onStudent) onStudent(who);
    if (FFolder.empty()) return;
    // The next student's file is opened only after onStudent returns, so a throw from the callback
    // leaves no file open for that student.
    FOne = OpenReportPdf((std::filesystem::path(FFolder) / MarkedSheetFileName(who)).string(), FShape);
  }
  void AddPage(const TReportPage &page) override {
    if (FClass) FClass->AddPage(page);
    if (FOne) FOne->AddPage(page);
  }
  // No Student call follows the last student, so that student's file is finished only here.
  void Finish() {
    if (FOne) FOne->Finish();
    if (FClass) FClass->Finish();
  }

private:
  std::string FFolder;
  TReportFileShape FShape;
  std::unique_ptr<TReportFileWriter> FClass, FOne;
};
} // namespace

int WriteMarkedSheets(TestSession &s, const TMarkedSheetOptions &o, const std::string &file,
                      const std::string &folder, const std::function<void(const TMarkedStudent &)> &onStudent) {
  if (!folder.empty()) {
    std::error_code ec;
    // The error code keeps create_directories from throwing; the is_directory check decides
    // instead, so an existing folder passes and a path naming a file fails.
    std::filesystem::create_directories(folder, ec);
    if (!std::filesystem::is_directory(folder, ec))
      throw EUserError("The folder " + folder + " cannot be made or is not a folder.");
  }
  TReportDoc doc(8.5, 11);
  TMarkedFilesSink sink(file, folder, {doc.PaperWidth(), doc.PaperHeight(), kMarkedSheetsTitle});
  doc.StreamTo(&sink);
  DrawMarkedSheets(s, o, doc, [&](const TMarkedStudent &who) {
    sink.Student(who, onStudent);
  });
  // doc.Finish hands the last pages to the sink, so they reach the files before sink.Finish
  // completes them.
  doc.Finish();
  sink.Finish();
  return doc.PageCount();
}
