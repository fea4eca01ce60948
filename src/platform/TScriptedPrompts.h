#pragma once
// Prompts for tests and headless runs: answers come from a script in order
// and every prompt is recorded with its kind and text.
#include "IPrompts.h"

#include <deque>
#include <string>
#include <variant>
#include <vector>

struct TPromptRecord {
  enum TCall { Message, OpenFile, SaveFile, ChooseFolder, InputText } Call;
  TMsgKind Kind = TMsgKind::Information; // for Message
  std::string Text;                      // message text, or dialog title / prompt
  std::string Extra;                     // proposed name, initial folder or text
};

class TScriptedPrompts : public IPrompts {
public:
  // Queue answers: a button for the next message, a text (or nullopt for
  // Cancel) for the next dialog or prompt.
  TScriptedPrompts &Answer(TMsgResult r);
  TScriptedPrompts &Answer(std::optional<std::string> text);

  // With no scripted answer: OK-only boxes answer Ok; a question or a dialog
  // throws std::logic_error naming the prompt, so a test never hangs or guesses.
  TMsgResult Message(const std::string &text, TMsgKind kind, TMsgButtons buttons) override;
  std::optional<std::string> OpenFile(const std::string &title, const std::string &filter,
                                      const std::string &initialDir) override;
  std::optional<std::string> SaveFile(const std::string &title, const std::string &filter,
                                      const std::string &initialDir, const std::string &proposedName) override;
  std::optional<std::string> ChooseFolder(const std::string &title, const std::string &initialDir) override;
  std::optional<std::string> InputText(const std::string &caption, const std::string &prompt,
                                       const std::string &initial) override;

  const std::vector<TPromptRecord> &Records() const { return FRecords; }
  std::vector<std::string> Messages() const; // texts of the message boxes, in order
  size_t PendingAnswers() const { return FAnswers.size(); }
  void Clear() { FRecords.clear(); }

private:
  std::optional<std::string> NextText(const std::string &what);
  std::deque<std::variant<TMsgResult, std::optional<std::string>>> FAnswers;
  std::vector<TPromptRecord> FRecords;
};
