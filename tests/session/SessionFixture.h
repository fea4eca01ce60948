/*
 * Builds a ready session for tests: the form number is set first (default "33004": 330 questions,
 * 4 ID digits), then fixed sound file names, then tables for n questions, then point values. The
 * helpers edit the master table's first record or append records to the data table, and read
 * answers and played sounds back for checks.
 */
#pragma once
// A session with scripted prompts and recorded sounds, tables built for n
// questions and d ID digits.
#include "ISound.h"
#include "TScriptedPrompts.h"
#include "TestSession.h"

#include <string>
#include <vector>

struct TSessionFixture {
  TScriptedPrompts Prompts;
  TRecordingSound Sound;
  // S is constructed from Prompts and Sound, so those two must stay declared above it: members
  // initialise in declaration order.
  TestSession S{Prompts, Sound};

  TSessionFixture(int n, const std::string &form = "33004") {
    S.SetFormNumber(form);
    S.GoodSoundFile = "good.wav";
    S.BadSoundFile = "bad.wav";
    S.BuildSessionTables(n);
    S.InitPointValues();
  }

  void SetMaster(const std::vector<std::string> &answers) {
    // Answers go into fields Q1, Q2, … of the master's first record, in vector order.
    S.kbmMaster.First();
    S.kbmMaster.Edit();
    for (size_t i = 0; i < answers.size(); ++i) S.kbmMaster.SetString("Q" + std::to_string(i + 1), answers[i]);
    S.kbmMaster.Post();
  }
  void SetMasterField(const std::string &field, const std::string &value) {
    S.kbmMaster.First();
    S.kbmMaster.Edit();
    S.kbmMaster.SetString(field, value);
    S.kbmMaster.Post();
  }
  void AddStudent(int64_t id, const std::vector<std::string> &answers) {
    S.kbmData.Append();
    S.kbmData.SetInteger("IDNo", id);
    for (size_t i = 0; i < answers.size(); ++i) S.kbmData.SetString("Q" + std::to_string(i + 1), answers[i]);
    S.kbmData.Post();
  }
  // Reads the current data record. Each unanswered question shows as a space, so character k of
  // the result stays question from + k.
  std::string Answers(int from, int to) const {
    std::string out;
    for (int q = from; q <= to; ++q) {
      std::string v = S.kbmData.AsString("Q" + std::to_string(q));
      out += v.empty() ? " " : v;
    }
    return out;
  }
  // Gives the empty string when nothing has been played yet.
  std::string LastSound() const { return Sound.Played.empty() ? "" : Sound.Played.back(); }
};
