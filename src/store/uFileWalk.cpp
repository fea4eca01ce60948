/*
 * Walks the item window position by position. Where a head section opens, it is read first, and
 * then any record sections that open at the position reached. All counts are gathered into one
 * TWalkResult. A head's owner number is taken from format.Head.NextNumber before the head is read
 * and is passed to the records that follow it.
 */
#include "uFileWalk.h"

#include "uSectionReader.h"

namespace {
bool Opens(TItemWindow &items, int64_t p, const TSectionDef &def) {
  const THtmlInfo *item = items.At(p);
  return item && item->IsTag && item->TagName == def.Tag;
}

void Count(TWalkResult &result, const TSectionResult &r) {
  ++result.SectionsFound;
  if (r.Failed) ++result.SectionsFailed;
  result.Stopped = r.Stop;
}
} // namespace

TWalkResult WalkSections(TItemWindow &items, const TExchangeFormat &format, TDbConnection &conn, IPrompts &prompts) {
  TSectionReader reader(conn, prompts);
  TWalkResult result;
  int64_t p = 0;
  int64_t owner = 0;
  bool ownerFailed = false;
  while (items.At(p)) {
    items.Forget(p);
    const int64_t before = p;
    if (Opens(items, p, format.Head)) {
      owner = format.Head.NextNumber(conn);
      TSectionResult r = reader.Read(items, p, owner, format.Head);
      Count(result, r);
      if (r.Stop) return result;
      if (!r.Failed) ++result.HeadsRead;
      ownerFailed = r.Failed;
      p = r.Next;
    }
    for (const auto &record : format.Records) {
      if (ownerFailed || !Opens(items, p, record)) continue;
      TSectionResult r = reader.Read(items, p, owner, record);
      Count(result, r);
      if (r.Stop) return result;
      p = r.Next;
    }
    // When no section was read at this position, the walk moves one item on, so stray items are
    // stepped over and the loop keeps advancing.
    if (p == before) ++p;
  }
  return result;
}
