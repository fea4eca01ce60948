#pragma once
// The program's message boxes in a console run: written to stderr, questions
// answered with a fixed answer, every file dialog cancelled.
#include "IPrompts.h"

#include <iosfwd>

class TConsolePrompts : public TNoDialogPrompts {
public:
  // wholeText: a box is written as its exact text on lines of its own;
  // otherwise as one line "kind: text" with its line breaks made blanks.
  explicit TConsolePrompts(std::ostream &err, TMsgResult answer = TMsgResult::No, bool wholeText = false)
      : FErr(err), FAnswer(answer), FWholeText(wholeText) {}
  TMsgResult Message(const std::string &text, TMsgKind kind, TMsgButtons buttons) override;
  int Questions() const { return FQuestions; } // questions asked so far

private:
  std::ostream &FErr;
  TMsgResult FAnswer;
  bool FWholeText;
  int FQuestions = 0;
};
