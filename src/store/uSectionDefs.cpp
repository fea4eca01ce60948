#include "uSectionDefs.h"

#include "uStoreNumbers.h"

namespace {
std::string Msg(const std::string &section) {
  return "Error encountered while loading file (" + section + " section) with message\r\n";
}

TSectionDef Record(const char *tag, const char *table, const char *key, const char *stop, const char *section) {
  return {tag, TSectionKind::Record, table, key, stop, "", Msg(section), nullptr};
}
} // namespace

const TExchangeFormat &ProfileFileFormat() {
  static const TExchangeFormat format{
      "profile",
      {"PROFILES", TSectionKind::Head, "Profiles", "PFNo", "GROUPS,GROUPQ,MASTER,POINTS,/PROFILES", "", Msg("Profiles"),
       &NextProfileNo},
      {Record("GROUPS", "Groups", "PGProfile", "GROUPQ,MASTER,POINTS,/PROFILES", "Groups"),
       Record("GROUPQ", "GroupQ", "PGQProfile", "GROUP,MASTER,POINTS,/PROFILES", "GroupQ"),
       Record("MASTER", "Master", "PMProfile", "GROUPQ,GROUPS,POINTS,/PROFILES", "Master"),
       Record("POINTS", "Points", "PVProfile", "GROUPQ,MASTER,GROUPS,/PROFILES", "Points")}};
  return format;
}

const TExchangeFormat &TestSetFileFormat() {
  static const TExchangeFormat format{"test set",
                                      {"DATASETS", TSectionKind::Head, "DataSets", "DSID", "DATADETAIL,/DATASETS", "",
                                       Msg("DataSet"), &NextTestSetId},
                                      {{"DATADETAIL", TSectionKind::Record, "DataDetail", "DSID", ",/DATASETS", "DDID",
                                        Msg("Detail Data"), &NextDetailRowId}}};
  return format;
}
