#pragma once
// Every message box, confirmation, file or folder dialog and text prompt goes
// through IPrompts: the program shows real dialogs, tests script the answers.
#include <optional>
#include <string>

enum class TMsgKind { Error, Warning, Information, Confirmation };
enum class TMsgButtons { Ok, YesNo, OkCancel, YesNoCancel };
enum class TMsgResult { Ok, Yes, No, Cancel };

class IPrompts {
public:
  virtual ~IPrompts() = default;
  virtual TMsgResult Message(const std::string &text, TMsgKind kind, TMsgButtons buttons) = 0;
  // filter as in "TIFF files (*.tif *.tiff);;All files (*)"; nullopt = cancelled.
  virtual std::optional<std::string> OpenFile(const std::string &title, const std::string &filter,
                                              const std::string &initialDir) = 0;
  virtual std::optional<std::string> SaveFile(const std::string &title, const std::string &filter,
                                              const std::string &initialDir, const std::string &proposedName) = 0;
  virtual std::optional<std::string> ChooseFolder(const std::string &title, const std::string &initialDir) = 0;
  virtual std::optional<std::string> InputText(const std::string &caption, const std::string &prompt,
                                               const std::string &initial) = 0;
};

// Prompts for runs with nobody to answer dialogs: every file, folder and
// text dialog is cancelled; subclasses say what the message boxes do.
class TNoDialogPrompts : public IPrompts {
public:
  std::optional<std::string> OpenFile(const std::string &, const std::string &, const std::string &) override {
    return std::nullopt;
  }
  std::optional<std::string> SaveFile(const std::string &, const std::string &, const std::string &,
                                      const std::string &) override {
    return std::nullopt;
  }
  std::optional<std::string> ChooseFolder(const std::string &, const std::string &) override { return std::nullopt; }
  std::optional<std::string> InputText(const std::string &, const std::string &, const std::string &) override {
    return std::nullopt;
  }
};

// Shorthands for the common boxes.
inline void ShowError(IPrompts &p, const std::string &text) { p.Message(text, TMsgKind::Error, TMsgButtons::Ok); }
inline void ShowWarning(IPrompts &p, const std::string &text) { p.Message(text, TMsgKind::Warning, TMsgButtons::Ok); }
inline void ShowInfo(IPrompts &p, const std::string &text) { p.Message(text, TMsgKind::Information, TMsgButtons::Ok); }
// A confirmation proceeds only on Yes.
inline bool Confirm(IPrompts &p, const std::string &text) {
  return p.Message(text, TMsgKind::Confirmation, TMsgButtons::YesNo) == TMsgResult::Yes;
}
