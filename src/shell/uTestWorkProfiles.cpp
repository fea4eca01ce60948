// The wizard and its profiles: Load Profile applies a saved setup's page
// choices at once, its groups when the Configuration page is left, its points
// and penalties when the Point Values page is built and its answer key when
// that page is left; Save Profile As keeps the current setup.
#include "uTestWork.h"

#include "EUserError.h"
#include "TDbConnection.h"
#include "TDbLiveQuery.h"
#include "TextCase.h"
#include "TraceLog.h"
#include "uAnswerLabels.h"
#include "uDatabaseStart.h"
#include "uProfileStore.h"
#include "uProfilesDialog.h"
#include "uStoredRowExists.h"

void TTestWork::OpenProfiles() {
  if (!LoadProfileVisible || !FServices.Database || !FServices.Database->Connected()) return;
  FProfiles = std::make_shared<TDbLiveQuery>(*FServices.Database);
  OpenProfileList(*FProfiles);
  Session.LoadProfileGroups = [this](TestSession &s) {
    ReadProfileGroups(*FServices.Database, FProfiles->AsInteger("PFNo"), s.kbmGroups, s.kbmQGroups);
  };
}

int TTestWork::ProfileQuestions() {
  if (!Session.ProfileLoaded || !FProfiles || FProfiles->IsEmpty()) return -1;
  return static_cast<int>(FProfiles->AsInteger("PFRelQuest"));
}

bool TTestWork::ProfileApplies() {
  return Session.RelevantQuestions > 0 && ProfileQuestions() == Session.RelevantQuestions;
}

// A loaded profile that another program deleted since has no groups, points
// or key left to give: the defaults stay, and the teacher is told once.
void TTestWork::DropVanishedProfile(int questions) {
  if (ProfileQuestions() != questions || ProfileExists(*FServices.Database, FProfiles->AsInteger("PFNo"))) return;
  Session.ProfileLoaded = false;
  ShowWarning(FPrompts, "The profile \"" + FProfiles->AsString("PFName") +
                            "\" is no longer in the database; another program may have deleted it. What it had still "
                            "to give (question groups, point values or answer key) cannot be read: the wizard's "
                            "defaults are used.");
}

void TTestWork::ProfilePoints() {
  if (ProfileApplies())
    ReadProfilePoints(*FServices.Database, FProfiles->AsInteger("PFNo"), Session.kbmMaster, Session.RelevantQuestions);
}

void TTestWork::ProfileAnswerKey() {
  DropVanishedProfile(Session.RelevantQuestions);
  if (!ProfileApplies()) return;
  ReadProfileMaster(*FServices.Database, FProfiles->AsInteger("PFNo"), Session.kbmMaster, Session.RelevantQuestions);
  MasterGridVisible = true;
  MasterNextEnabled = true;
  MasterHeading = kMasterArrivedHeading;
}

void TTestWork::LoadProfile() {
  Trace("Configuration Load Profile Clicked");
  if (!FProfiles || !FServices.ProfilesDialog) return;
  TProfilesDialog dialog(*FServices.Database, *FProfiles, FPrompts, true);
  if (!FServices.ProfilesDialog(dialog) || FProfiles->IsEmpty()) return;
  ApplyProfile();
}

// The columns reach their controls in table order; a names file that cannot
// be read is reported and the columns after it are not applied.
void TTestWork::ApplyProfile() {
  Session.ProfileLoaded = true;
  const TProfileSetup p = ReadProfileSetup(*FProfiles);
  TestNameText = p.TestName;
  TestIDText = p.TestID;
  FormNumberChanged(p.FormNo);
  RelevantQuestionsText = p.RelQuest;
  UseSoundsChecked = p.Sounds;
  ExportIndex = p.DefExpFmt;
  LastDirText = p.LastSaveDir;
  QuotesChecked = p.UseQuotes;
  try {
    Names.FromProfile(p.UseStdNames, p.NamesFile);
    if (!p.NamesFile.empty()) NamesTableOpen = true;
  } catch (const EUserError &e) {
    UseNamesChecked = Session.UseNamesFile;
    NameFileText = Names.FileName();
    ShowError(FPrompts, e.what());
    return;
  }
  UseNamesChecked = Session.UseNamesFile;
  NameFileText = Names.FileName();
  UseLeadingZeros = p.UseLeadingZeros;
  PrintOnScanChecked = p.PrintScan;
  PrintToText = p.PrintScanTo;
  Session.SetLabelsFromStore(p.OddLbls, p.EvenLbls);
  auto odd = LabelEdits(Session.OddLbls), even = LabelEdits(Session.EvenLbls);
  for (int i = 0; i < 6; ++i) LabelEditTexts[i] = odd[i], LabelEditTexts[6 + i] = even[i];
}

void TTestWork::SaveProfileAs() {
  Trace("Output Save Profile As... Clicked");
  if (!FProfiles) {
    ShowError(FPrompts, "The profile cannot be saved: the profile database is not open.");
    return;
  }
  if (!FServices.ProfilesDialog) return;
  TProfilesDialog dialog(*FServices.Database, *FProfiles, FPrompts, false);
  if (!FServices.ProfilesDialog(dialog)) return;
  struct TBusy {
    const std::function<void(bool)> &Cursor;
    explicit TBusy(const std::function<void(bool)> &c) : Cursor(c) {
      if (Cursor) Cursor(true);
    }
    ~TBusy() {
      if (Cursor) Cursor(false);
    }
  } busy(FServices.BusyCursor);
  TProfileSetup s;
  s.TestName = TestNameText;
  s.TestID = TestIDText;
  s.FormNo = FormNumberText;
  s.RelQuest = RelevantQuestionsText;
  s.Sounds = Page == wpConfiguration ? UseSoundsChecked : Session.SoundOn;
  s.DefExpFmt = ExportIndex;
  s.LastSaveDir = LastDirText;
  s.UseQuotes = QuotesChecked;
  s.UseStdNames = UseNamesChecked;
  s.NamesFile = NameFileText;
  s.UseLeadingZeros = UseLeadingZeros;
  s.PrintScan = PrintOnScanChecked;
  s.PrintScanTo = PrintToText;
  s.OddLbls = Session.OddLbls;
  s.EvenLbls = Session.EvenLbls;
  SaveProfile(*FServices.Database, *FProfiles, Trim(dialog.NameText), s,
              {Session.kbmMaster, Session.kbmGroups, Session.kbmQGroups, Session.RelevantQuestions});
}
