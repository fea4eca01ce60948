#pragma once
// TItemWindow: the tokenised items of an exchange text, numbered from 0, read
// from their source only as far as the section reader looks ahead and
// forgotten once it has passed them. The whole list is never held at once.
#include "HyperParse.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

class TItemWindow {
public:
  // Gives the next item; false at the end of the text.
  using TSource = std::function<bool(THtmlInfo &)>;
  explicit TItemWindow(TSource next) : FNext(std::move(next)) {}
  // The items of a list already in memory.
  explicit TItemWindow(const std::vector<THtmlInfo> &items);

  // Item p, or nullptr past the end. The item stays where it is until it is
  // forgotten. Items before the oldest one kept cannot be asked for again.
  const THtmlInfo *At(int64_t p);
  // Items before p are no longer needed.
  void Forget(int64_t p);

private:
  TSource FNext;
  std::deque<THtmlInfo> FItems; // items FBase, FBase + 1, ...
  int64_t FBase = 0;
  bool FEnded = false;
};
