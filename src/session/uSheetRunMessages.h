#pragma once
// Messages that a run over several sheets would show again for sheet after
// sheet (a student whose scores are all recorded, a report that cannot be
// printed) are gathered while the run goes on and shown when it ends: each
// different text once, as it would have been shown for its first sheet, with
// the other sheets it was about listed under it. A run of a hundred sheets
// then asks for one OK instead of a hundred, and its Cancel stays in reach.
#include "IPrompts.h"

#include <string>
#include <vector>

struct TGatheredMessage {
  std::string Text; // what the box shows
  TMsgKind Kind = TMsgKind::Warning;
};

class TSheetRunMessages {
public:
  // Runs nest (a folder run scoring a long file): only the outermost counts.
  void Begin() { ++FDepth; }
  bool Running() const { return FDepth > 0; }
  // Keeps the message about the sheet named by `note` ("" when none) for the
  // end of the run.
  void Gather(const std::string &text, TMsgKind kind, const std::string &note);
  // Ends a run; the outermost end gives the boxes to show, in the order their
  // texts first came.
  std::vector<TGatheredMessage> End();

private:
  struct TEntry {
    std::string Text;
    TMsgKind Kind;
    std::vector<std::string> Notes; // one per sheet, in order
  };
  static TGatheredMessage Compose(const TEntry &entry);
  int FDepth = 0;
  std::vector<TEntry> FEntries;
};
