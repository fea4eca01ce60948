#pragma once
// The two columns of row marks a printed sheet has down its sides, found
// among a picture's mark-like spots: chains of spots of one size, one row
// pitch apart, side by side at the sheet's width apart. Each spot carries its
// row (0 at the chain's first end), counted across any mark that was lost.
#include "uMarkBlobs.h"

#include <optional>
#include <vector>

struct TColumnMark {
  double X, Y;
  int Row;
};

struct TMarkColumns {
  // Both in the same direction, each spanning every printed row.
  std::vector<TColumnMark> A, B;
};

std::optional<TMarkColumns> FindMarkColumns(const std::vector<TMarkBlob> &blobs, int rows);
