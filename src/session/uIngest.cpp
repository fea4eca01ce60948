// Ingestion: scan lines from the recogniser into the master and the
// student records.
#include "TestSession.h"
#include "TextNumbers.h"
#include "uScanLine.h"

std::string TestSession::AnswerValue(const std::string &code, int q) const {
  return TranslateMarkCode(code, q, OddLbls, EvenLbls);
}

bool TestSession::WriteAnswers(TMemTable &t, const std::vector<std::string> &codes, int start) {
  // A line continues after the record's last filled question; positions
  // past the relevant questions are dropped. Blank or multiple marks make
  // the sheet a "bad" one for the drop sound.
  bool ok = true;
  for (int k = 1; k <= static_cast<int>(codes.size()); ++k) {
    int q = start + k;
    if (q > RelevantQuestions) break;
    std::string value = AnswerValue(codes[k - 1], q);
    t.SetString("Q" + std::to_string(q), value);
    if (value == "?" || value == "-") ok = false;
  }
  return ok;
}

int TestSession::LeadingFilled(const TMemTable &t) const {
  if (t.IsEmpty() && t.State() != TTableState::Insert) return 0;
  int q = 0;
  while (q < RelevantQuestions && !t.AsString("Q" + std::to_string(q + 1)).empty()) ++q;
  return q;
}

bool TestSession::AllFilled(const TMemTable &t) const {
  for (int q = 1; q <= RelevantQuestions; ++q)
    if (t.AsString("Q" + std::to_string(q)).empty()) return false;
  return true;
}

void TestSession::PlayScanSound(bool good) {
  if (!SoundOn) return;
  // A sound that cannot play is not worth interrupting the scan for.
  try {
    FSound.Stop();
    FSound.Play(good ? GoodSoundFile : BadSoundFile);
  } catch (...) {
  }
}

void TestSession::IngestMasterLine(const std::string &line) { IngestMasterLine(line, TJudgedSheet{}); }

void TestSession::IngestStudentLine(const std::string &line) { IngestStudentLine(line, TJudgedSheet{}); }

void TestSession::IngestMasterLine(const std::string &line, const TJudgedSheet &sheet) {
  if (TraceMode) TraceText += line + "\r\n";
  TDecodedLine decoded = DecodeScanLine(line, IdDigits, AnswersPerLine, RawBitmaskMode);
  Raise(Events.MasterArrived);
  if (kbmMaster.IsEmpty()) {
    kbmMaster.Append();
  } else {
    kbmMaster.First();
    kbmMaster.Edit();
  }
  int start = LeadingFilled(kbmMaster);
  kbmMaster.SetInteger("RecNo", 1);
  bool ok = WriteAnswers(kbmMaster, decoded.Codes, start);
  // Kept before posting, so that what follows a post sees them.
  KeepDoubts(sheet, decoded.Codes, {true, false, 0, start});
  kbmMaster.Post();
  PlayScanSound(ok);
}

void TestSession::IngestStudentLine(const std::string &line, const TJudgedSheet &sheet) {
  Raise(Events.ClearStudentSelection);
  if (TraceMode) TraceText += line + "\r\n";
  TDecodedLine decoded = DecodeScanLine(line, IdDigits, AnswersPerLine, RawBitmaskMode);
  std::string idText = DecodeStudentId(decoded.IdPart);
  bool bad = idText.rfind("BAD", 0) == 0;
  int64_t id = bad || idText.empty() ? 0 : TextToInt64(idText, -1);
  if (id < 0) {
    // Only raw-bitmask codes can give a digit text that is no number (a
    // bubble 1 in an ID row); it is never a student's ID.
    idText = "BAD Ambiguous Number";
    bad = true;
  }
  if (bad) {
    KeepDoubts(sheet, decoded.Codes, {false, true, 0, 0});
    PlayScanSound(false);
    ShowError(FPrompts, "Invalid ID Number Detected\r\n" + idText.substr(4) + "\r\n" +
                            "Look for an ambiguous/double number, fix the problem, and then scan again.");
    return;
  }
  if (!kbmData.IsEmpty() && LocateStudent(id)) {
    kbmData.Edit();
  } else {
    ++RecordCounter;
    if (RecordCounter == 1) {
      ScoreLabelVisible = true;
      Raise(Events.FirstStudentRecord);
    }
    kbmData.Append();
    kbmData.SetInteger("RecNo", RecordCounter);
    kbmData.SetInteger("IDNo", id);
  }
  int start = LeadingFilled(kbmData);
  bool room = !AllFilled(kbmData);
  bool ok = WriteAnswers(kbmData, decoded.Codes, start);
  KeepDoubts(sheet, decoded.Codes, {false, false, id, start});
  kbmData.Post();
  if (room && !sheet.PageFile.empty()) SheetSources[id].push_back({sheet.PageFile, start + 1});
  Raise(Events.StudentLabelChanged);
  if (room) {
    PlayScanSound(ok);
  } else {
    PlayScanSound(false);
    Raise(Events.SelectCurrentStudent);
    ShowSheetMessage("All scores have been recorded for this ID already.\r\nIt is possible that a sheet has been "
                     "scanned twice or there is an extra sheet for this ID",
                     TMsgKind::Warning);
  }
  if (PrintOnScan && start + AnswersPerLine >= RelevantQuestions) {
    auto listeners = RecordCompleted;
    for (auto &fn : listeners) fn(*this);
  }
  LocateStudent(id);
}

void TestSession::ShowSheetMessage(const std::string &text, TMsgKind kind) {
  if (FRunMessages.Running())
    FRunMessages.Gather(text, kind, FNoted.Note);
  else
    FPrompts.Message(text, kind, TMsgButtons::Ok);
}

void TestSession::EndSheetRun() {
  // The gathered texts name their sheets already.
  const std::string note = FNoted.Note;
  FNoted.Note.clear();
  try {
    for (const TGatheredMessage &box : FRunMessages.End()) FPrompts.Message(box.Text, box.Kind, TMsgButtons::Ok);
  } catch (...) {
    FNoted.Note = note;
    throw;
  }
  FNoted.Note = note;
}

void TestSession::ClearMasterValues() {
  // The master's doubts go with its values.
  std::erase_if(Doubts, [](const TMarkDoubt &d) { return d.Master; });
  if (kbmMaster.IsEmpty()) return;
  kbmMaster.First();
  kbmMaster.Edit();
  for (int q = 1; q <= RelevantQuestions; ++q) kbmMaster.SetString("Q" + std::to_string(q), "");
  kbmMaster.Post();
}
