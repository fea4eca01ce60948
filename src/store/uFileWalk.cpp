#include "uFileWalk.h"

#include "uSectionReader.h"

namespace {
bool Opens(const std::vector<THtmlInfo> &items, int p, const TSectionDef &def) {
  return p < static_cast<int>(items.size()) && items[p].IsTag && items[p].TagName == def.Tag;
}

void Count(TWalkResult &result, const TSectionResult &r) {
  ++result.SectionsFound;
  if (r.Failed) ++result.SectionsFailed;
  result.Stopped = r.Stop;
}
} // namespace

TWalkResult WalkSections(const std::vector<THtmlInfo> &items, const TExchangeFormat &format, TDbConnection &conn,
                         IPrompts &prompts) {
  TSectionReader reader(conn, prompts);
  TWalkResult result;
  int p = 0;
  int64_t owner = 0;
  bool ownerFailed = false;
  while (p < static_cast<int>(items.size())) {
    int before = p;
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
    if (p == before) ++p;
  }
  return result;
}
