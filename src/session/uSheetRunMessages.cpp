#include "uSheetRunMessages.h"

#include <algorithm>

namespace {
// More sheets than this are counted, not listed: the box stays on the screen.
constexpr size_t kListedSheets = 10;
} // namespace

void TSheetRunMessages::Gather(const std::string &text, TMsgKind kind, const std::string &note) {
  auto entry =
      std::find_if(FEntries.begin(), FEntries.end(), [&](const TEntry &e) { return e.Text == text && e.Kind == kind; });
  if (entry == FEntries.end()) entry = FEntries.insert(FEntries.end(), TEntry{text, kind, {}});
  entry->Notes.push_back(note);
}

std::vector<TGatheredMessage> TSheetRunMessages::End() {
  if (FDepth == 0 || --FDepth > 0) return {};
  std::vector<TGatheredMessage> boxes;
  for (const TEntry &entry : FEntries) boxes.push_back(Compose(entry));
  FEntries.clear();
  return boxes;
}

// The first sheet's box as it would have been shown, then the others.
TGatheredMessage TSheetRunMessages::Compose(const TEntry &entry) {
  std::string text = entry.Text;
  if (!entry.Notes.front().empty()) text += "\r\n" + entry.Notes.front();
  const size_t more = entry.Notes.size() - 1;
  if (more > 0) {
    text += "\r\n\r\nThe same for " + std::to_string(more) + (more == 1 ? " more sheet:" : " more sheets:");
    const size_t listed = std::min(more, kListedSheets);
    for (size_t i = 1; i <= listed; ++i)
      if (!entry.Notes[i].empty()) text += "\r\n" + entry.Notes[i];
    if (more > listed) text += "\r\n... and " + std::to_string(more - listed) + " more.";
  }
  return {text, entry.Kind};
}
