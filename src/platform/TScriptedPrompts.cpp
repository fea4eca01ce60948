/*
 * Plays back a queue of scripted answers and records every prompt. Each call first appends a
 * record and then takes the front answer. A message takes that answer only when it is a button.
 * Dialogs and text prompts take it only when it is a text or nullopt. Answers must therefore be
 * queued in exactly the order the prompts will come. Messages() filters the records down to the
 * message texts.
 */
#include "TScriptedPrompts.h"

#include <stdexcept>

// Returns *this so answers can be chained in the order they will be asked.
TScriptedPrompts &TScriptedPrompts::Answer(TMsgResult r) {
  FAnswers.emplace_back(r);
  return *this;
}

TScriptedPrompts &TScriptedPrompts::Answer(std::optional<std::string> text) {
  FAnswers.emplace_back(std::move(text));
  return *this;
}

TMsgResult TScriptedPrompts::Message(const std::string &text, TMsgKind kind, TMsgButtons buttons) {
  // The record is made before answering, so a question that throws below still shows up in
  // Records().
  FRecords.push_back({TPromptRecord::Message, kind, text, ""});
  // A front answer of the wrong kind stays queued and is not consumed. An OK box then answers Ok,
  // while a question throws.
  if (!FAnswers.empty() && std::holds_alternative<TMsgResult>(FAnswers.front())) {
    TMsgResult r = std::get<TMsgResult>(FAnswers.front());
    FAnswers.pop_front();
    return r;
  }
  if (buttons == TMsgButtons::Ok) return TMsgResult::Ok;
  throw std::logic_error("unscripted question: " + text);
}

// Shared by all four dialogs. An empty queue or a button at the front throws, naming the dialog
// title or prompt text.
std::optional<std::string> TScriptedPrompts::NextText(const std::string &what) {
  if (FAnswers.empty() || !std::holds_alternative<std::optional<std::string>>(FAnswers.front()))
    throw std::logic_error("unscripted dialog: " + what);
  auto r = std::get<std::optional<std::string>>(FAnswers.front());
  FAnswers.pop_front();
  return r;
}

std::optional<std::string> TScriptedPrompts::OpenFile(const std::string &title, const std::string &,
                                                      const std::string &initialDir) {
  FRecords.push_back({TPromptRecord::OpenFile, TMsgKind::Information, title, initialDir});
  return NextText(title);
}

std::optional<std::string> TScriptedPrompts::SaveFile(const std::string &title, const std::string &,
                                                      const std::string &initialDir, const std::string &proposedName) {
  // The initial folder and proposed name share one Extra field joined by "|", e.g.
  // "/home|sheet.csv".
  FRecords.push_back({TPromptRecord::SaveFile, TMsgKind::Information, title, initialDir + "|" + proposedName});
  return NextText(title);
}

std::optional<std::string> TScriptedPrompts::ChooseFolder(const std::string &title, const std::string &initialDir) {
  FRecords.push_back({TPromptRecord::ChooseFolder, TMsgKind::Information, title, initialDir});
  return NextText(title);
}

std::optional<std::string> TScriptedPrompts::InputText(const std::string &caption, const std::string &prompt,
                                                       const std::string &initial) {
  FRecords.push_back({TPromptRecord::InputText, TMsgKind::Information, caption + ": " + prompt, initial});
  // The record joins caption and prompt, but an error names only the prompt.
  return NextText(prompt);
}

std::vector<std::string> TScriptedPrompts::Messages() const {
  std::vector<std::string> out;
  for (const auto &r : FRecords)
    if (r.Call == TPromptRecord::Message) out.push_back(r.Text);
  return out;
}
