#pragma once
// The item statistics as a tab-separated file: a heading and one line per
// question, an empty line, then one "name TAB value" line per figure of the
// whole test. Numbers in the general form with up to 10 significant digits
// and a decimal point; a figure that cannot be computed is left empty.
#include "uItemStatistics.h"

#include <string>
#include <vector>

inline const std::string kItemStatsHeading = "Question\tKey\tFacility\tSD\tDiscrimination\tPointBiserial\tUpperLower\t"
                                             "Efficiency\tPos1\tPos2\tPos3\tPos4\tPos5\tPos6\tBlank\tAmbiguous\tFlags";
inline const std::string kItemStatsSuffix = "_ItemStats.txt";

// The number text of a figure; empty when it has none.
std::string StatText(const TStatValue &v);

std::vector<std::string> ItemStatsLines(const TItemStatistics &st);

// Lines ending in CR LF; the file is replaced only when complete. EUserError
// when it cannot be written.
void WriteItemStatsFile(const std::string &path, const TItemStatistics &st);
