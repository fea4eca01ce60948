/*
 * Writes message boxes as text on the error stream and answers questions with the fixed answer,
 * counting each question.
 */
#include "CliPrompts.h"
#include "CliText.h"

#include <ostream>

namespace {
const char *KindName(TMsgKind kind) {
  switch (kind) {
  case TMsgKind::Error:
    return "error";
  case TMsgKind::Warning:
    return "warning";
  case TMsgKind::Confirmation:
    return "question";
  default:
    return "information";
  }
}
} // namespace

TMsgResult TConsolePrompts::Message(const std::string &text, TMsgKind kind, TMsgButtons buttons) {
  if (FWholeText) {
    FErr << PrintableMessage(text) << "\n";
  } else {
    std::string flat = text;
    // Each CR LF becomes one blank, so "Line one\r\nLine two" as an error prints "error: Line one
    // Line two"; a lone \n stays.
    for (size_t at; (at = flat.find("\r\n")) != std::string::npos;) flat.replace(at, 2, " ");
    FErr << KindName(kind) << ": " << PrintableMessage(flat) << "\n";
  }
  // A box with only OK is not counted as a question.
  if (buttons == TMsgButtons::Ok) return TMsgResult::Ok;
  ++FQuestions;
  // For OK/Cancel a fixed Yes means OK and any other answer means Cancel; every other button set
  // gets the fixed answer unchanged.
  if (buttons == TMsgButtons::OkCancel) return FAnswer == TMsgResult::Yes ? TMsgResult::Ok : TMsgResult::Cancel;
  return FAnswer;
}
