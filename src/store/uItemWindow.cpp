/*
 * Keeps a sliding window over tokenised items. At pulls items from the source until index p is
 * loaded, and Forget drops items before p from the front, advancing FBase; it stops early when the
 * text ends.
 */
#include "uItemWindow.h"

#include "EUserError.h"

TItemWindow::TItemWindow(const std::vector<THtmlInfo> &items) {
  size_t next = 0;
  // Captures items by reference, so the list must outlive the window; next counts the items handed
  // out.
  FNext = [&items, next](THtmlInfo &item) mutable {
    if (next >= items.size()) return false;
    item = items[next++];
    return true;
  };
}

const THtmlInfo *TItemWindow::At(int64_t p) {
  if (p < FBase) throw EUserError("The file reader went back to an item it had passed.");
  while (!FEnded && p - FBase >= static_cast<int64_t>(FItems.size())) {
    THtmlInfo item;
    if (FNext(item))
      FItems.push_back(std::move(item));
    else
      FEnded = true;
  }
  return p - FBase < static_cast<int64_t>(FItems.size()) ? &FItems[static_cast<size_t>(p - FBase)] : nullptr;
}

void TItemWindow::Forget(int64_t p) {
  while (FBase < p) {
    if (!At(FBase)) return; // the text ended before p
    FItems.pop_front();
    ++FBase;
  }
}
