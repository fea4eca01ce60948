/*
 * Drives the test wizard from Configuration through Point Values, Scan Master, Scan Tests and
 * Output to Finished. Each handler checks the fields the window copied in, updates Session, and
 * sets Page and the shown flags. Every optional service in FServices is tested before it is
 * called; a missing one makes its command do nothing or use a default. Session events, hooked up
 * in the constructor, reveal the master and student grids as scans arrive and keep the student
 * label in step with the current record. CloseNormally writes the settings at most once.
 */
#include "uTestWork.h"

#include "EUserError.h"
#include "OV_XLS_Export.h"
#include "ProgramFolder.h"
#include "TextCase.h"
#include "TextNumbers.h"
#include "TraceLog.h"
#include "uAnswerLabels.h"
#include "uEdition.h"
#include "uExportCommand.h"
#include "uScoreCommands.h"
#include "uScoreReports.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace {
// Only ASCII digits pass, and empty text does not, so "+5" and " 5" are refused before stoi could
// read them.
bool IsDigits(const std::string &s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}
} // namespace

TTestWork::TTestWork(IPrompts &prompts, ISound &sound, TWizardServices services, const std::string &firstArgument,
                     bool mainEdition)
    : Session(prompts, sound), FPrompts(prompts), FServices(std::move(services)), FMainEdition(mainEdition) {
  // LoadProfileVisible is true only when the service exists and reports the database open.
  LoadProfileVisible = FServices.OpenDatabase && FServices.OpenDatabase();
  OpenProfiles();
  Session.ProfileLoaded = false;
  Session.SetDisplayDecimals(1);
  // Each mode is on only when the whole first argument upper-cases to that word.
  Session.TraceMode = UpperCase(firstArgument) == "TRACE";
  Session.RawBitmaskMode = UpperCase(firstArgument) == "GREEN";
  // This is the only place in this file that enables Master Next; PointValuesNext hides the grid
  // and disables it again until the master sheet arrives.
  Session.Events.MasterArrived = [this] {
    MasterGridVisible = true;
    MasterNextEnabled = true;
    MasterHeading = kMasterArrivedHeading;
  };
  Session.Events.FirstStudentRecord = [this] { StudentGridsVisible = true; };
  Session.Events.StudentLabelChanged = [this] { RefreshStudentLabel(); };
  // Every completed student record is offered to print-on-scan; PrintStudentNow itself checks
  // whether printing is on.
  Session.RecordCompleted.push_back([this](TestSession &) { PrintStudentNow(); });
  // A post makes the posted record current (a loaded test set, a new
  // record), a move or a delete another one: the label follows each.
  auto followRecord = [this] {
    // Only on the Scan Tests page, and not while a rescore has suspended label updates.
    if (Page == wpScanTests && !Session.RescoringSuspended) RefreshStudentLabel();
  };
  Session.kbmData.OnAfterScroll(followRecord);
  Session.kbmData.OnAfterPost(followRecord);
}

void TTestWork::Trace(const std::string &line) { TraceWrite(line); }

void TTestWork::Show() {
  // The printers must be known before ApplySettings, which keeps a remembered printer only if it
  // is still in this list.
  PrinterNames = FServices.Printers ? FServices.Printers() : std::vector<std::string>{};
  ApplySettings(FServices.ReadSettings ? FServices.ReadSettings() : TWizardSettings{});
  DateText = FServices.Today ? FServices.Today() : std::string();
  Session.Date = DateText;
  Page = wpConfiguration;
  // A counter rather than a flag, so each increase asks the window for focus again.
  ++FocusRequest;
}

void TTestWork::ApplySettings(const TWizardSettings &s) {
  Session.SetLabelsFromStore(s.OddLbls, s.EvenLbls);
  auto odd = LabelEdits(Session.OddLbls), even = LabelEdits(Session.EvenLbls);
  // Odd labels fill edits 0-5 and even labels fill edits 6-11, matching the layout
  // ConfigurationNext reads back.
  for (int i = 0; i < 6; ++i) LabelEditTexts[i] = odd[i], LabelEditTexts[6 + i] = even[i];
  Session.SoundOn = s.SoundOn;
  UseSoundsChecked = s.SoundOn;
  LastDirText = s.LastDir;
  PrintOnScanChecked = s.PrintScan;
  // A printer that has since been removed leaves "Print to:" without a selection.
  PrintToText = std::find(PrinterNames.begin(), PrinterNames.end(), s.PrintScanTo) != PrinterNames.end()
                    ? s.PrintScanTo
                    : std::string();
  SumOverall = s.SumOverall, StdOverall = s.StdOverall, StdCorrect = s.StdCorrect;
  Session.AMThreshold = s.AMThreshold;
  Session.RMThreshold = s.RMThreshold;
  Session.PageWidth = s.PageWidth;
  Session.DoubtRules = s.Review;
  ImageFileText = s.ImageFile;
  // A names file that fails to load is reported here, while the settings applied above stay in
  // effect.
  try {
    Names.FromSettings(s.NameFile, s.UseNames);
    if (Session.kbmNames.RecordCount() > 0) NamesTableOpen = true;
  } catch (const EUserError &e) {
    ShowError(FPrompts, e.what()); // an unreadable names file leaves the table empty
  }
  // Taken from Names, so after a failed load it shows whatever file Names ended with.
  NameFileText = Names.FileName();
  UseNamesChecked = Session.UseNamesFile;
  // The list holds six codes; an unknown remembered code shows the first.
  std::string form = Trim(s.LastForm);
  FormNumberChanged(std::find(kFormNumbers.begin(), kFormNumbers.end(), form) != kFormNumbers.end() ? form
                                                                                                    : kFormNumbers[0]);
}

void TTestWork::UseNamesChanged(bool checked) {
  Names.SetSwitch(checked);
  UseNamesChecked = checked;
}

void TTestWork::BrowseNames() {
  std::string folder = std::filesystem::path(Names.FileName()).parent_path().string();
  // The destructor copies the file name back even when Browse throws or is cancelled, so the edit
  // never shows a stale name.
  struct TShow {
    TTestWork &W;
    ~TShow() { W.NameFileText = W.Names.FileName(); }
  } show{*this};
  if (Names.Browse(FPrompts, folder)) NamesTableOpen = true;
}

void TTestWork::ExportToFile() {
  TExportChoices choices;
  choices.FormatIndex = ExportIndex;
  choices.Options.Quotes = QuotesChecked;
  choices.Options.LeadingZeros = UseLeadingZeros;
  choices.LastDir = LastDirText;
  // The trailing empty slot is the spreadsheet writer, which is filled in just below.
  TExportHost host{FPrompts, EditionTexts(FMainEdition).Brand, FServices.BusyCursor, FServices.StoreLastDir, {}};
  host.SpreadsheetWriter = [this](const std::string &destination, const std::string &templatePath) {
    // The password is read at every export, so a changed settings file takes effect without a
    // restart.
    const std::string password = FServices.SheetPassword ? FServices.SheetPassword() : kDefaultSheetPassword;
    WriteCtapivExcelExport(Session, destination, templatePath, password);
  };
  RunExportCommand(Session, choices, host);
  // RunExportCommand may replace choices.LastDir, and the change is copied back here so the next
  // export starts in that folder.
  LastDirText = choices.LastDir;
}

namespace {
// Captures the session by reference and the options by copy, so the returned maker must not
// outlive s.
TReportMaker ReportMaker(TestSession &s, const TScoreReportOptions &o, bool summary) {
  return [&s, o, summary](TReportDoc &doc) {
    if (summary)
      DrawSummaryReport(s, o, doc);
    else
      DrawStudentReports(s, o, doc);
  };
}
} // namespace

void TTestWork::SummaryReport() {
  Trace("Output Summary Report Clicked");
  if (!FServices.OutputReport) return;
  TScoreReportOptions o{SumOverall, StdCorrect, UseLeadingZeros, ImageFileText, FMainEdition, false};
  // SummaryReportFileName is set by ScanTestsNext, so it is empty if the Output page is reached
  // some other way.
  FServices.OutputReport(kReportJobTitle, ReportMaker(Session, o, true), SummaryReportFileName);
}

void TTestWork::StudentReports() {
  Trace("Output Student Reports Output Clicked");
  if (FServices.OutputReport) {
    TScoreReportOptions o{StdOverall, StdCorrect, UseLeadingZeros, ImageFileText, FMainEdition, false};
    FServices.OutputReport(kReportJobTitle, ReportMaker(Session, o, false), "");
  }
  // Moves the groups table back to its first row whether or not a report ran.
  if (!Session.kbmGroups.IsEmpty()) Session.kbmGroups.First();
}

void TTestWork::AnalysisReport() {
  Trace("Output Analysis Report Clicked");
  if (FServices.AnalysisReport) FServices.AnalysisReport(Session, FMainEdition, ImageFileText);
}

void TTestWork::PrintStudentNow() {
  if (!Session.PrintOnScan || !FServices.PrintReport) return;
  // Uses the student options like StudentReports, but with the last flag true.
  TScoreReportOptions o{StdOverall, StdCorrect, UseLeadingZeros, ImageFileText, FMainEdition, true};
  try {
    // Only EUserError is caught here; any other exception reaches the scan that completed the
    // record.
    FServices.PrintReport(kReportJobTitle, ReportMaker(Session, o, false), Session.PrintTo);
  } catch (const EUserError &e) {
    // A failed print costs the report, never the scanned sheets; a run over
    // many sheets says so once, when it ends.
    Session.ShowSheetMessage(std::string(e.what()) + "\r\n" + kPrintOnScanHint, TMsgKind::Error);
  }
  if (!Session.kbmGroups.IsEmpty()) Session.kbmGroups.First();
}

void TTestWork::BrowseImage() {
  Trace("Output Image File Name Browse Clicked");
  std::string folder = std::filesystem::path(ImageFileText).parent_path().string();
  // A cancelled dialog leaves the current image file unchanged.
  if (auto chosen = FPrompts.OpenFile("Open", "Bitmap Files (*.bmp)", folder)) ImageFileText = *chosen;
}

void TTestWork::ClearImage() { ImageFileText.clear(); }

// The labels and the sound switch come from Session, so edits not yet applied by ConfigurationNext
// are not saved. Review is left at its defaults and is not written anyway.
TWizardSettings TTestWork::CollectSettings() const {
  TWizardSettings s;
  s.OddLbls = Session.OddLbls;
  s.EvenLbls = Session.EvenLbls;
  s.LastForm = Trim(FormNumberText);
  s.SumOverall = SumOverall, s.StdOverall = StdOverall, s.StdCorrect = StdCorrect;
  s.ImageFile = ImageFileText;
  s.NameFile = Names.FileName();
  s.SoundOn = Session.SoundOn;
  s.UseNames = Session.UseNamesFile;
  s.LastDir = LastDirText;
  s.PrintScan = PrintOnScanChecked;
  s.PrintScanTo = PrintToText;
  s.AMThreshold = Session.AMThreshold;
  s.RMThreshold = Session.RMThreshold;
  s.PageWidth = Session.PageWidth;
  return s;
}

void TTestWork::FormNumberChanged(const std::string &text) {
  FormNumberText = text;
  Session.SetFormNumber(text);
  RelevantQuestionsText = Session.RelevantQuestionsText;
}

void TTestWork::DecimalsChanged(int index) {
  DecimalsIndex = index;
  // Index 0 means one decimal place, which matches the constructor's SetDisplayDecimals(1) and
  // DecimalsIndex 0.
  Session.SetDisplayDecimals(index + 1);
}

void TTestWork::DefaultLabels() {
  // i % 6 repeats A-F for the even set; for example, i = 7 gives 'B'.
  for (int i = 0; i < 12; ++i) LabelEditTexts[i] = std::string(1, static_cast<char>('A' + i % 6));
}

void TTestWork::ConfigurationNext() {
  Trace("Configuration Next Clicked");
  if (Trim(TestNameText).empty() || Trim(FormNumberText).empty()) {
    ShowInfo(FPrompts, "Test Name and Form Number must be entered.");
    ++FocusRequest;
    return;
  }
  std::string count = Trim(RelevantQuestionsText);
  // Fewer than nine digits keeps stoi within int. "0012" gives 12, while "", "12a" or "331" fall
  // outside 1..330 and are refused.
  int n = IsDigits(count) && count.size() < 9 ? std::stoi(count) : -1;
  if (n < 1 || n > 330) {
    ShowInfo(FPrompts, "Number of Questions is not in the valid range.");
    return;
  }
  Session.TestName = TestNameText;
  Session.TestID = TestIDText;
  Session.OddLbls = RebuildLabels({LabelEditTexts[0], LabelEditTexts[1], LabelEditTexts[2], LabelEditTexts[3],
                                   LabelEditTexts[4], LabelEditTexts[5]});
  Session.EvenLbls = RebuildLabels({LabelEditTexts[6], LabelEditTexts[7], LabelEditTexts[8], LabelEditTexts[9],
                                    LabelEditTexts[10], LabelEditTexts[11]});
  Session.SoundOn = UseSoundsChecked;
  // DecideSounds may turn SoundOn off again; PointValuesBack shows that result.
  if (Session.SoundOn) Session.DecideSounds(ProgramFolder());
  Session.PrintOnScan = PrintOnScanChecked;
  Session.PrintTo = PrintToText;
  // A vanished profile must be dropped before ProfileQuestions asks for the profile in effect.
  DropVanishedProfile(n);
  Session.ProfileQuestionCount = ProfileQuestions(); // the profile in effect gives the groups when it fits
  // The tables are built for n questions first; InitPointValues sets every point value, then
  // ProfilePoints may overwrite them from the profile.
  Session.BuildSessionTables(n);
  DefaultPointValueText = "1";
  Session.InitPointValues();
  ProfilePoints();
  // The window rebuilds its point edits when this counter changes.
  ++PointEditsBuilt;
  Page = wpPointValues;
}

void TTestWork::ConfigurationBack() {
  Trace("Configuration Back Clicked");
  CloseNormally();
}

void TTestWork::SetAllPoints() { Session.SetAllPoints(DefaultPointValueText); }

bool TTestWork::MasterExists() const { return !Session.kbmMaster.IsEmpty(); }

void TTestWork::PointValuesNext() {
  Trace("Point Values Next Clicked");
  // The total is fixed on leaving the page, so later edits count only after passing through here
  // again.
  Session.PossiblePointsTotal = Session.SumOfPointValues();
  MasterGridVisible = false;
  MasterNextEnabled = false;
  MasterHeading = "Please scan the master test form now.";
  ProfileAnswerKey();
  // A pending edit of the master record is posted before scanning starts.
  if (Session.kbmMaster.State() != TTableState::Browse) Session.kbmMaster.Post();
  Page = wpScanMaster;
}

void TTestWork::PointValuesBack() {
  Trace("Point Values Back Clicked");
  Page = wpConfiguration;
  // The box shows the session's switch, which Next turned off when a drop
  // sound file was missing.
  UseSoundsChecked = Session.SoundOn;
}

void TTestWork::ClearValues() {
  Trace("Scan Master Clear Values Clicked");
  if (!MasterExists()) return;
  if (!Confirm(FPrompts, "Are you sure that you want to clear the values of the current record?")) return;
  Session.ClearMasterValues();
}

void TTestWork::ScanMasterNext() {
  Trace("Scan Master Next Clicked");
  // Blocked until the MasterArrived event has enabled it.
  if (!MasterNextEnabled) return;
  if (Session.kbmMaster.State() != TTableState::Browse) Session.kbmMaster.Post();
  if (Session.TraceMode) Session.TraceText += "\r\n";
  Session.RecordCounter = 0;
  // Every entry to Scan Tests from here starts with no student records or sheets; this is the
  // clearing that ScanTestsBack warns of.
  Session.kbmData.EmptyTable();
  Session.ForgetStudentSheets();
  StudentGridsVisible = false;
  Session.ScoreLabelVisible = false;
  Page = wpScanTests;
  ScanTestsShown();
}

void TTestWork::ScanMasterBack() {
  Trace("Scan Master Back Clicked");
  Page = wpPointValues;
}

void TTestWork::ScanTestsShown() { StudentLabel = " "; }

void TTestWork::RefreshStudentLabel() {
  if (Session.kbmData.IsEmpty()) {
    StudentLabel = " "; // nobody in view
    return;
  }
  int64_t id = Session.kbmData.AsInteger("IDNo");
  StudentLabel = NamesTableOpen ? Session.StudentName(id) : "Student ID: " + std::to_string(id);
}

void TTestWork::DeleteRecord() {
  Trace("Scan Tests Delete Record Clicked");
  if (Session.kbmData.IsEmpty()) return;
  if (!Confirm(FPrompts, "Are you sure that you want to delete this record and all of its values?")) return;
  // A pending edit is posted first so that Delete works on a browsed row.
  if (Session.kbmData.State() != TTableState::Browse) Session.kbmData.Post();
  Session.kbmData.Delete();
  RefreshStudentLabel();
}

void TTestWork::ScanTestsNext() {
  Trace("Scan Tests Next Clicked");
  if (Session.kbmData.Active() && Session.kbmData.State() != TTableState::Browse) Session.kbmData.Post();
  // For example, test name "Quiz " and ID "7" give "<program folder>/Quiz - 7".
  SummaryReportFileName = ProgramFolder() + "/" + Trim(TestNameText) + " - " + Trim(TestIDText);
  Page = wpOutput;
  OutputShown();
  // Sorting comes after OutputShown, so the Output page's tables see records ordered by student
  // ID.
  if (Session.kbmData.Active()) Session.kbmData.SortBy("IDNo");
}

void TTestWork::ScanTestsBack() {
  Trace("Scan Tests Back Clicked");
  if (!Confirm(FPrompts, "Going back to the 'Scan Master' screen will clear all scanned tests.\r\nAre you sure you "
                         "want to go back?"))
    return;
  Page = wpScanMaster;
}

void TTestWork::OutputShown() {
  // The export format is reset to the first entry each time the page is shown.
  ExportIndex = 0;
  NamesTableOpen = true;
  Names.PrepareGrid(); // an open table with a row to type names into
  RefreshKeyCheck();
}

void TTestWork::OutputNext() {
  Trace("Output Next Clicked");
  Page = wpFinished;
}

void TTestWork::OutputBack() {
  Trace("Output Back Clicked");
  Page = wpScanTests;
  ScanTestsShown();
}

void TTestWork::FinishedBack() {
  Trace("Finished Back Clicked");
  Page = wpOutput;
  OutputShown();
}

void TTestWork::Done() {
  Trace("Finished Done Clicked");
  if (Confirm(FPrompts, "Are you sure you are done?")) CloseNormally();
}

void TTestWork::Exit() {
  // Only raises the flag; the settings are not written, since CloseNormally is not called.
  if (Confirm(FPrompts, "Are you sure you want to exit?")) ExitApplication = true;
}

void TTestWork::CloseNormally() {
  // The guard makes a second close, such as Done followed by the close box, write nothing.
  if (Closed) return;
  Closed = true;
  if (FServices.WriteSettings) FServices.WriteSettings(CollectSettings());
  Trace("Work Screen Closed");
}

void TTestWork::ScanTestsHeadingDoubleClicked() {
  if (Session.TraceMode) ShowInfo(FPrompts, Session.TraceText);
}

void TTestWork::MenuScoreFile() {
  if (FServices.ScoreFile) FServices.ScoreFile(Session, Page == wpScanMaster);
}

void TTestWork::MenuScoreDirectory() {
  if (FServices.ScoreDirectory) FServices.ScoreDirectory(Session, Page == wpScanMaster);
}

void TTestWork::MenuScanScore() {
  if (FServices.ScanScore) FServices.ScanScore(Session, Page == wpScanMaster);
}

void TTestWork::MenuRecognitionSettings() {
  if (FServices.RecognitionSettings) FServices.RecognitionSettings(Session);
}

// Each lambda holds its own copy of the shared pointer, so feedback lives as long as the services
// do. ScanScore is not set here.
void SetScoringCommands(TWizardServices &services, std::shared_ptr<IScoreFeedback> feedback) {
  services.ScoreFile = [feedback](TestSession &session, bool master) { ScoreFileCommand(session, master, *feedback); };
  services.ScoreDirectory = [feedback](TestSession &session, bool master) {
    ScoreDirectoryCommand(session, master, *feedback);
  };
}

void TTestWork::SetQuestionGroups() {
  if (FServices.GroupSetup) FServices.GroupSetup(Session);
}

void TTestWork::SetPenaltyValues() {
  if (FServices.PenaltySetup) FServices.PenaltySetup(Session);
}

void TTestWork::MenuEditMasterAnswers() {
  if (Page == wpScanMaster) return;
  Trace("Scan Tests Edit Master Answers Clicked");
  if (!MasterExists() || !FServices.EditMasterData) return;
  // The score and the error list of the record in view follow the new key.
  if (FServices.EditMasterData(Session)) Session.Rescore();
}
