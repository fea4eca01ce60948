/*
 * Describes the two exchange file formats as section definitions for the section reader to walk.
 * Each format has one head section, whose key the program numbers, and record sections whose key
 * column takes the head's number. The test set's detail section also numbers DDID and passes its
 * student IDs through StudentIdRefusal before they are inserted. Each format is built once, as a
 * function-local static, and handed out by reference.
 */
#include "uSectionDefs.h"

#include "TextCase.h"
#include "uStoreNumbers.h"

#include <algorithm>

namespace {
std::string Msg(const std::string &section) {
  // Each section's failure text ends in a line break, so the reader's error text starts on a line
  // of its own.
  return "Error encountered while loading file (" + section + " section) with message\r\n";
}

// No answer sheet has room for more than 9 ID digits: a longer ID could only
// be printed cut short, and every such student would look alike.
std::string StudentIdRefusal(const std::string &column, const std::string &text) {
  // Only the DDStdID column is checked, whatever its case in the file; every other column gets ""
  // and is taken.
  if (UpperCase(column) != "DDSTDID") return "";
  const std::string t = Trim(text);
  const bool negative = !t.empty() && t[0] == '-';
  const std::string digits = negative ? t.substr(1) : t;
  // What is no whole number at all is refused by its column's type.
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) return "";
  // Leading zeros are not counted: for "000123", first is 3 and 6 - 3 = 3 digits. For all zeros
  // the min keeps the last zero, counted as one digit.
  const size_t first = std::min(digits.find_first_not_of('0'), digits.size() - 1);
  // "-0" and "-000" pass as zero; any other minus sign is refused.
  if (negative && digits.find_first_not_of('0') != std::string::npos) return "the student ID " + t + " is below 0";
  if (digits.size() - first > 9)
    return "the student ID " + digits.substr(first) + " has more than 9 digits, more than any answer sheet holds";
  return "";
}

TSectionDef Record(const char *tag, const char *table, const char *key, const char *stop, const char *section) {
  // Record sections have no extra column, no numbering function and no refusal check.
  return {tag, TSectionKind::Record, table, key, stop, "", Msg(section), nullptr};
}
} // namespace

const TExchangeFormat &ProfileFileFormat() {
  // A field tag found anywhere inside StopText ends the head's fields, so a record section's
  // opening tag hands control on to that section.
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
  static const TExchangeFormat format{
      "test set",
      {"DATASETS", TSectionKind::Head, "DataSets", "DSID", "DATADETAIL,/DATASETS", "", Msg("DataSet"), &NextTestSetId},
      {{"DATADETAIL", TSectionKind::Record, "DataDetail", "DSID", ",/DATASETS", "DDID", Msg("Detail Data"),
        &NextDetailRowId, &StudentIdRefusal}}};
  return format;
}
