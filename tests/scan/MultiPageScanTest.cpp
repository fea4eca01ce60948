// The scanning window's logic driven headless over the real scanner library:
// the save folder and caption, multi-page runs off the caller's thread,
// "Show UI", faults, deleting a listed image, and Scan/Score.
#include "AcquisitionFixture.h"
#include "EUserError.h"
#include "ProgramFolder.h"
#include "SaneConfig.h"
#include "uMultiPageScan.h"
#include "uScanScore.h"

#include <chrono>
#include <deque>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {
// The window's event loop stand-in: the scan thread posts, the test runs.
class TPostQueue {
public:
  TScanJob::TPost Post() {
    return [this](std::function<void()> fn) {
      std::lock_guard<std::mutex> lock(FLock);
      FQueue.push_back(std::move(fn));
    };
  }
  void RunWhile(const bool &running) {
    for (int spins = 0; running && spins < 20000; ++spins) {
      std::deque<std::function<void()>> now;
      {
        std::lock_guard<std::mutex> lock(FLock);
        now.swap(FQueue);
      }
      for (auto &fn : now) fn();
      if (now.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

private:
  std::mutex FLock;
  std::deque<std::function<void()>> FQueue;
};

struct TTestDialogs : IScanDialogs {
  std::string Source = "test:0";
  std::function<bool(TScanner &)> Edit = [](TScanner &) { return true; };
  int Edits = 0;
  std::optional<std::string> ChooseSource(const std::vector<TScanDevice> &, const std::string &) override {
    return Source;
  }
  bool EditDeviceOptions(TScanner &scanner) override {
    ++Edits;
    return Edit(scanner);
  }
};

struct TMultiPageScanTest : TAcquisitionFixture {
  TTestDialogs Dialogs;
  TPostQueue Queue;
  std::unique_ptr<TMultiPageScan> Window;

  TMultiPageScanTest() {
    TSaneConfig::Use();
    SetProgramFolder(Dir.Path());
    Window = std::make_unique<TMultiPageScan>(Prompts, Dialogs);
  }
  ~TMultiPageScanTest() { SetProgramFolder(""); }

  void ShowIn(const std::optional<std::string> &folder) {
    Prompts.Answer(folder);
    Window->Show();
    Window->SelectSource();
  }
  bool RunScan(const std::string &pages, int uiSet = 4) {
    Window->Settings.Pages = pages;
    Window->Settings.UISet = uiSet;
    if (!Window->Scan(Queue.Post())) return false;
    EXPECT_TRUE(Window->Scanning);
    Queue.RunWhile(Window->Scanning);
    return true;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const std::string &f : Window->ListedFiles()) names.push_back(fs::path(f).filename().string());
    return names;
  }
};
} // namespace

TEST_F(TMultiPageScanTest, ShowingStartsInTheImagesFolderAndOffersTheChooser) {
  ShowIn(std::nullopt);
  const std::string images = Dir / "Images/";
  EXPECT_TRUE(fs::is_directory(images));
  EXPECT_EQ(Window->SaveFolder, images);
  EXPECT_EQ(Window->Caption, "Multi Page Scanning  :  " + images);
  EXPECT_EQ(Prompts.Records()[0].Text, "Select Folder to Save Images Into");
  EXPECT_EQ(Prompts.Records()[0].Extra, images);
  // Shown again, it starts over in the images folder and asks again.
  fs::create_directory(Dir / "class");
  Prompts.Answer(Dir / "class");
  Window->Show();
  EXPECT_EQ(Window->SaveFolder, Dir / "class/");
  EXPECT_EQ(Window->Caption, "Multi Page Scanning  :  " + (Dir / "class/"));
  EXPECT_EQ(Prompts.Records()[1].Extra, images);
}

TEST_F(TMultiPageScanTest, AnImagesFolderThatCannotBeMadeStillOffersTheChooser) {
  // A write-protected program folder: "Images" cannot become a folder.
  WriteText(Dir / "Images", "");
  fs::create_directory(Dir / "class");
  ShowIn(Dir / "class");
  ASSERT_EQ(Prompts.Messages().size(), 1u);
  EXPECT_EQ(Prompts.Messages()[0].rfind("The folder \"" + (Dir / "Images") + "\" cannot hold the scanned pages", 0),
            0u);
  EXPECT_EQ(Window->SaveFolder, Dir / "class/");
  EXPECT_EQ(Window->Caption, "Multi Page Scanning  :  " + (Dir / "class/"));
  ASSERT_TRUE(RunScan("2"));
  EXPECT_EQ(Window->Files.RecordCount(), 2);
  // Cancelling the chooser leaves no folder: a run says so and saves nothing.
  Prompts.Clear();
  ShowIn(std::nullopt);
  EXPECT_EQ(Window->Caption, "Multi Page Scanning");
  EXPECT_FALSE(RunScan("1"));
  EXPECT_EQ(Prompts.Messages().back(), "No folder was given for the scanned pages.");
}

TEST_F(TMultiPageScanTest, AFeederRunSavesAndListsEveryPageInOrder) {
  ShowIn(std::nullopt);
  EXPECT_TRUE(Window->SingleEnabled);
  ASSERT_TRUE(RunScan("-1"));
  std::vector<std::string> names = Names();
  ASSERT_EQ(names.size(), 10u); // the whole feeder
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
  for (const std::string &f : Window->ListedFiles()) {
    EXPECT_EQ(fs::path(f).parent_path().string() + "/", Dir / "Images/");
    EXPECT_EQ(LoadImagePages(f).size(), 1u);
  }
  EXPECT_EQ(Window->Files.StringAt(0, "FilePath"), Dir / "Images/");
  EXPECT_EQ(Window->StatusLabel, "Skew value (in degree) is     0.00"); // solid black: nothing to measure
  EXPECT_EQ(Window->DisplayedPath, Window->ListedFiles().back());
  EXPECT_FALSE(Window->Scanning || Window->Busy);
  EXPECT_TRUE(Prompts.Messages().empty());
  // A second run of five pages adds to the list.
  ASSERT_TRUE(RunScan("5"));
  EXPECT_EQ(Window->Files.RecordCount(), 15);
}

TEST_F(TMultiPageScanTest, CancelStopsAfterThePageBeingRead) {
  ShowIn(std::nullopt);
  Window->Changed = [this] {
    if (Window->Files.RecordCount() == 3) Window->Cancel();
  };
  ASSERT_TRUE(RunScan("-1"));
  EXPECT_EQ(Window->Files.RecordCount(), 3);
}

TEST_F(TMultiPageScanTest, ShowUiOffersTheDeviceOptionsAndCancellingThemScansNothing) {
  ShowIn(std::nullopt);
  Dialogs.Edit = [](TScanner &) { return false; };
  EXPECT_FALSE(RunScan("-1", 3));
  EXPECT_EQ(Dialogs.Edits, 1);
  EXPECT_TRUE(Window->Files.IsEmpty());
  EXPECT_FALSE(Window->Scanning);
  ASSERT_TRUE(RunScan("1", 4)); // Hide UI: not asked
  EXPECT_EQ(Dialogs.Edits, 1);
}

TEST_F(TMultiPageScanTest, FaultsAreShownNamingTheDeviceOrFolder) {
  ShowIn(std::nullopt);
  Dialogs.Source = "test:9";
  Window->SelectSource();
  EXPECT_FALSE(RunScan("-1"));
  EXPECT_FALSE(Window->Scanning);
  // A jam while the first page is read.
  Dialogs.Source = "test:0";
  Window->SelectSource();
  Dialogs.Edit = [](TScanner &s) {
    s.SetOption("read-return-value", "SANE_STATUS_JAMMED");
    return true;
  };
  ASSERT_TRUE(RunScan("-1", 1));
  // A save folder that has become a file.
  fs::remove_all(Dir / "Images");
  WriteText(Dir / "Images", "");
  EXPECT_FALSE(RunScan("-1"));
  const std::vector<std::string> shown = Prompts.Messages();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0], "There is no scanner \"test:9\".");
  EXPECT_EQ(shown[1], "The scanner \"test:0\" stopped at page 1: the paper is jammed.");
  EXPECT_EQ(shown[2].rfind("The folder \"" + (Dir / "Images/") + "\" cannot hold the scanned pages", 0), 0u);
  EXPECT_TRUE(Window->Files.IsEmpty());
}

TEST_F(TMultiPageScanTest, DeletingTheCurrentImage) {
  ShowIn(std::nullopt);
  ASSERT_TRUE(RunScan("2"));
  const std::vector<std::string> files = Window->ListedFiles();
  Prompts.Answer(TMsgResult::No);
  Window->DeleteCurrent();
  EXPECT_EQ(Window->Files.RecordCount(), 2);
  EXPECT_EQ(Prompts.Records().back().Text, "Are you sure that you want to permanently delete the current image?");
  EXPECT_EQ(Prompts.Records().back().Kind, TMsgKind::Warning);
  // A file gone already cannot be deleted: the row stays.
  fs::remove(files[1]);
  Prompts.Answer(TMsgResult::Yes);
  Window->DeleteCurrent();
  EXPECT_EQ(Prompts.Records().back().Text, "Error - cannot delete the current image.");
  EXPECT_EQ(Window->Files.RecordCount(), 2);
  WriteText(files[1], "");
  Prompts.Answer(TMsgResult::Yes).Answer(TMsgResult::Yes);
  Window->DeleteCurrent();
  EXPECT_EQ(Window->ListedFiles(), std::vector<std::string>{files[0]});
  EXPECT_EQ(Window->DisplayedPath, files[0]); // the row now current is shown
  Window->DeleteCurrent();
  EXPECT_TRUE(Window->Files.IsEmpty());
  EXPECT_TRUE(Window->Displayed.empty());
  EXPECT_FALSE(fs::exists(files[0]));
}

TEST_F(TMultiPageScanTest, ScanScoreScoresEveryListedSheetInOrder) {
  // Each run feeds one sheet through the file-reading device, its file
  // chosen in the device's options ("Show UI").
  const std::vector<TBitPage> sheets = Students(2, 2001);
  WritePbm(Dir / "a.pbm", sheets[0]);
  WritePbm(Dir / "b.pbm", sheets[1]);
  std::deque<std::string> feed{Dir / "a.pbm", Dir / "b.pbm"};
  Dialogs.Source = "pnm:0";
  Dialogs.Edit = [&](TScanner &s) {
    s.SetOption("filename", feed.front());
    feed.pop_front();
    return true;
  };
  struct TWindow : IScanWindow {
    TMultiPageScanTest &T;
    explicit TWindow(TMultiPageScanTest &t) : T(t) {}
    std::vector<std::string> ScanAndList() override {
      T.ShowIn(std::nullopt);
      T.RunScan("-1", 3);
      T.RunScan("-1", 3);
      return T.Window->ListedFiles();
    }
  } window(*this);
  // The progress box of a run lives while the run is busy: every sheet is
  // reported inside it, and the run's end closes it.
  struct TMessages : IScoreFeedback {
    int Count = 0, Busy = 0;
    std::vector<int> BusyAtSheet;
    void BeginBusy() override { ++Busy; }
    void EndBusy() override { --Busy; }
    void ProcessMessages() override { ++Count; }
    bool SheetScored(int, int) override {
      BusyAtSheet.push_back(Busy);
      return true;
    }
  } feedback;
  ScanScoreCommand(S, false, window, feedback);
  EXPECT_EQ(StudentIds(), (std::set<int64_t>{2001, 2002}));
  EXPECT_EQ(feedback.Count, 2);
  EXPECT_EQ(feedback.BusyAtSheet, (std::vector<int>{1, 1}));
  EXPECT_EQ(feedback.Busy, 0);
  EXPECT_TRUE(Prompts.Messages().empty());
}

TEST_F(TMultiPageScanTest, SingleScanOnlyShowsAndTheShownImageCanBeSavedOrAnotherOpened) {
  ShowIn(std::nullopt);
  Window->Settings.UISet = 2;
  ASSERT_TRUE(Window->ScanSingle(Queue.Post()));
  Queue.RunWhile(Window->Scanning);
  ASSERT_EQ(Window->Displayed.size(), 1u);
  EXPECT_TRUE(Window->Files.IsEmpty());
  EXPECT_TRUE(fs::is_empty(Dir / "Images"));
  EXPECT_TRUE(Window->SaveEnabled());
  // Saved under the name given: the extension is added when missing, an
  // existing file is replaced only when the teacher says so, and only TIFF
  // files are written.
  Prompts.Answer(Dir / "kept");
  Window->SaveDisplayed();
  EXPECT_EQ(Prompts.Records().back().Text, "Save Current displayed image");
  EXPECT_EQ(LoadImagePages(Dir / "kept.tif").size(), 1u);
  WriteTiff(Dir / "kept.tif", Students(2)); // meanwhile another file of that name
  Prompts.Answer(Dir / "kept.tif").Answer(TMsgResult::No);
  Window->SaveDisplayed();
  EXPECT_EQ(Prompts.Messages().back(), kReplaceImageQuestion);
  EXPECT_EQ(LoadImagePages(Dir / "kept.tif").size(), 2u);
  Prompts.Answer(Dir / "kept.tif").Answer(TMsgResult::Yes);
  Window->SaveDisplayed();
  EXPECT_EQ(LoadImagePages(Dir / "kept.tif").size(), 1u);
  Prompts.Answer(Dir / "kept.png");
  EXPECT_THROW(Window->SaveDisplayed(), EUserError);
  EXPECT_FALSE(fs::exists(Dir / "kept.png"));
  // Opening shows a file without listing it.
  WriteTiff(Dir / "two.tif", Students(2));
  Prompts.Answer(Dir / "two.tif");
  Window->Open();
  EXPECT_EQ(Window->Displayed.size(), 2u);
  EXPECT_EQ(Window->DisplayedPath, Dir / "two.tif");
  EXPECT_TRUE(Window->Files.IsEmpty());
}

TEST_F(TMultiPageScanTest, TheStatusPanelFollowsProgressInStepsOfMoreThanFive) {
  struct {
    int percent;
    int bar;
    std::string panel;
  } steps[] = {{3, 0, ""},
               {7, 7, "Status Scanning page 2"},
               {12, 7, "Status Scanning page 2"},
               {13, 13, "Status Scanning page 2"},
               {100, 100, ""},
               {0, 0, ""}};
  for (const auto &s : steps) {
    Window->Progress(s.percent, 2);
    EXPECT_EQ(Window->ProgressValue, s.bar) << s.percent;
    EXPECT_EQ(Window->StatusPanel, s.panel) << s.percent;
  }
}
