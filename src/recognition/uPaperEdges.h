#pragma once
// The paper's top and left edges: the first row and the first column holding
// a light pixel. A scan with a dark backing border gives the border's width;
// a scan filled by the paper gives 0.
#include "TBitPage.h"

#include <optional>

struct TPaperEdges {
  int Top = 0, Left = 0;
};

std::optional<int> FindTopEdge(const TBitPage &page);
std::optional<int> FindLeftEdge(const TBitPage &page);

// Both edges; raises the recognition error of the edge that is missing.
TPaperEdges FindPaperEdges(const TBitPage &page);
