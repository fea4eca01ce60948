/*
 * Forwards each prompt call unchanged to the IPrompts given at construction, so a derived wrapper
 * overrides only the calls it alters and inherits the rest. The wrapper keeps a reference to the
 * inner prompts rather than owning them, so they must outlive it.
 */
#pragma once
// Prompts that pass every question to other prompts; a wrapper overrides
// only what it changes.
#include "IPrompts.h"

class TPassPrompts : public IPrompts {
public:
  // Explicit, so an IPrompts reference never turns into a wrapper by implicit conversion.
  explicit TPassPrompts(IPrompts &inner) : FInner(inner) {}

  TMsgResult Message(const std::string &text, TMsgKind kind, TMsgButtons buttons) override {
    return FInner.Message(text, kind, buttons);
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

protected:
  // Gives a derived wrapper direct access to the inner prompts, bypassing its own overrides.
  IPrompts &Inner() { return FInner; }

private:
  IPrompts &FInner;
};
