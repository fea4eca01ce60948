#pragma once
// Prompts that add one line under every message box while a note is set:
// during a run over many sheets the teacher learns which file (and page) a
// message is about. Everything else passes through unchanged.
#include "IPrompts.h"

class TNotedPrompts : public IPrompts {
public:
  explicit TNotedPrompts(IPrompts &inner) : FInner(inner) {}

  std::string Note; // empty: messages as they are

  // The text with the note as its last line.
  std::string Noted(const std::string &text) const { return Note.empty() ? text : text + "\r\n" + Note; }

  TMsgResult Message(const std::string &text, TMsgKind kind, TMsgButtons buttons) override {
    return FInner.Message(Noted(text), kind, buttons);
  }
  std::optional<std::string> OpenFile(const std::string &title, const std::string &filter,
                                      const std::string &initialDir) override {
    return FInner.OpenFile(title, filter, initialDir);
  }
  std::optional<std::string> SaveFile(const std::string &title, const std::string &filter,
                                      const std::string &initialDir, const std::string &proposedName) override {
    return FInner.SaveFile(title, filter, initialDir, proposedName);
  }
  std::optional<std::string> ChooseFolder(const std::string &title, const std::string &initialDir) override {
    return FInner.ChooseFolder(title, initialDir);
  }
  std::optional<std::string> InputText(const std::string &caption, const std::string &prompt,
                                       const std::string &initial) override {
    return FInner.InputText(caption, prompt, initial);
  }

private:
  IPrompts &FInner;
};
