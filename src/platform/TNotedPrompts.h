#pragma once
// Prompts that add one line under every message box while a note is set:
// during a run over many sheets the teacher learns which file (and page) a
// message is about. Everything else passes through unchanged.
#include "TPassPrompts.h"

class TNotedPrompts : public TPassPrompts {
public:
  using TPassPrompts::TPassPrompts;

  std::string Note; // empty: messages as they are

  // The text with the note as its last line.
  std::string Noted(const std::string &text) const { return Note.empty() ? text : text + "\r\n" + Note; }

  TMsgResult Message(const std::string &text, TMsgKind kind, TMsgButtons buttons) override {
    return TPassPrompts::Message(Noted(text), kind, buttons);
  }
};
