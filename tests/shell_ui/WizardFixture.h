#pragma once
// A wizard window with scripted prompts, settings kept in memory and a
// program folder of its own.
#include "ProgramFolder.h"
#include "TScriptedPrompts.h"
#include "fmTestWork.h"

#include <QLineEdit>
#include <filesystem>
#include <optional>

struct TWizardFixture {
  TScriptedPrompts Prompts;
  TRecordingSound Sound;
  std::optional<TWizardSettings> Stored; // what the settings file holds
  int Writes = 0;
  std::filesystem::path Folder;
  std::unique_ptr<TfrmTestWork> W;

  // realSettings: the edition's settings file in the program folder instead
  // of the in-memory one.
  explicit TWizardFixture(const std::string &firstArgument = "", TWizardServices extra = {},
                          bool realSettings = false) {
    Folder = std::filesystem::temp_directory_path() / ("tallymere-wizard-" + std::to_string(::getpid()));
    std::filesystem::create_directories(Folder);
    SetProgramFolder(Folder.string());
    TWizardServices s = std::move(extra);
    if (realSettings) {
      TWizardServices real = RealWizardServices(nullptr, Prompts);
      s.ReadSettings = real.ReadSettings;
      s.WriteSettings = real.WriteSettings;
    } else {
      s.ReadSettings = [this] { return Stored.value_or(TWizardSettings{}); };
      s.WriteSettings = [this](const TWizardSettings &v) {
        Stored = v;
        ++Writes;
      };
    }
    s.Printers = [] { return std::vector<std::string>{"PDF", "Office"}; };
    s.Today = [] { return std::string("2026-12-16"); };
    W = std::make_unique<TfrmTestWork>(Prompts, Sound, firstArgument, nullptr, s);
  }
  ~TWizardFixture() {
    W.reset();
    SetProgramFolder("");
    std::filesystem::remove_all(Folder);
  }
  void Show() { W->show(); }
  void Type(const QString &edit, const QString &text) {
    auto *e = qobject_cast<QLineEdit *>(W->Control(edit));
    if (!e) throw std::logic_error("no edit " + edit.toStdString());
    e->setText(text);
  }
  TTestWork &L() { return W->Logic(); }
};
