#pragma once
// Test support: the text a report page draws, one line per span, in order.
#include "TReportDoc.h"

#include <string>
#include <variant>

inline std::string PageText(const TReportPage &page) {
  std::string text;
  for (const auto &item : page.Items())
    if (auto t = std::get_if<TTextItem>(&item))
      for (const auto &span : t->Spans) text += span.Text + "\n";
  return text;
}
