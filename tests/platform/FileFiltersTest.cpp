// Open dialog filters list names in any letter case.
#include "uFileFilters.h"

#include <gtest/gtest.h>

// Each pair is a filter string and the form expected back: every letter of each extension becomes
// a bracket holding both cases, while names, spacing, the bare * and text with no patterns stay as
// they are.
TEST(AnyCaseFilter, PatternsMatchEveryCaseAndNamesStay) {
  const std::pair<const char *, const char *> cases[] = {
      {"Tagged Image    (TIF)  (*.TIF *.tif);;PDF File (*.pdf *.PDF)",
       "Tagged Image    (TIF)  (*.[tT][iI][fF]);;PDF File (*.[pP][dD][fF])"},
      {"Profiles (*.pff);;All files (*)", "Profiles (*.[pP][fF][fF]);;All files (*)"},
      {"Names (*.txt *.tab)", "Names (*.[tT][xX][tT] *.[tT][aA][bB])"},
      {"", ""},
      {"no patterns", "no patterns"}};
  for (auto [filter, expected] : cases) EXPECT_EQ(AnyCaseFilter(filter), expected) << filter;
}
