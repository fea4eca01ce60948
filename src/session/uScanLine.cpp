/*
 * Converts between the recogniser's row texts, one scan line of mark codes, and the decoded
 * student ID and answers. ConvertRowsToLine writes the codes in reverse so that the ID rows end
 * the body, just before "E". DecodeScanLine takes that many codes off the end as the ID part and
 * numbers the answers backwards from there. TranslateMarkCode then turns each code into an answer
 * label.
 */
#include "uScanLine.h"

#include <algorithm>

std::string RowMarkCode(const std::array<bool, 6> &filled) {
  int count = 0, which = 0;
  // The code names the last filled bubble, but it is used only when exactly one bubble is filled.
  for (int i = 0; i < 6; ++i)
    if (filled[i]) ++count, which = i + 1;
  if (count == 0) return "B";
  if (count > 1) return "X";
  return std::string(1, static_cast<char>('0' + which));
}

namespace {
std::string QuestionCode(const std::string &row, char firstLetter, bool skipFirstBubble) {
  std::array<bool, 6> filled{};
  // A row's text holds the letter of each filled bubble column: 'B'..'G' for the left question and
  // 'J'..'O' for the right.
  for (int k = skipFirstBubble ? 1 : 0; k < 6; ++k)
    filled[k] = row.find(static_cast<char>(firstLetter + k)) != std::string::npos;
  return RowMarkCode(filled);
}
} // namespace

std::string ConvertRowsToLine(const std::vector<std::string> &rows, int idDigits) {
  std::string left, right;
  for (int r = 1; r <= kSheetRows; ++r) {
    const std::string row = r <= static_cast<int>(rows.size()) ? rows[r - 1] : std::string();
    left += QuestionCode(row, 'B', r <= 2 * idDigits);
    right += QuestionCode(row, 'J', false);
  }
  // Reversing left + right puts the left column's codes, row 59 down to row 1, at the end. The ID
  // rows are then the last 2 × idDigits codes before "E", and answer position 1 is the left
  // question of the next row (row 9 for 4 ID digits).
  std::string codes = left + right;
  std::reverse(codes.begin(), codes.end());
  return "S" + codes + "E";
}

namespace {
int CodeValue(char c) { return c >= '0' && c <= '9' ? c - '0' : 0; }
} // namespace

std::string DecodeStudentId(const std::string &idPart) {
  std::string codes(idPart.rbegin(), idPart.rend());
  std::string digits;
  // Each digit spans two rows, with bubble 1 not read. A code c in the first row gives c - 2
  // (0..4), and in the second row c + 3 (5..9), so '4' in the first row gives 2. A pair with both
  // rows blank adds no digit.
  for (size_t i = 0; i < codes.size(); i += 2) {
    bool pair = i + 1 < codes.size();
    char c1 = codes[i], c2 = pair ? codes[i + 1] : '\0';
    if (pair && c1 != 'X' && c2 != 'X' && (c1 == 'B' || c2 == 'B')) {
      int a = CodeValue(c1), b = CodeValue(c2);
      if (a != 0)
        digits += std::to_string(a - 2);
      else if (b != 0)
        digits += std::to_string(b + 3);
      continue;
    }
    // A lone blank code at the end closes the ID. Any other ending or bad pair returns at once;
    // the two-bubble text wins over the ambiguous one when both apply.
    if (!pair && c1 == 'B') break;
    std::string result = digits;
    if (c1 == 'X' || c2 == 'X') result = "BAD Ambiguous Number";
    if (c1 != 'B' && c2 != 'B') result = "BAD Two Bubble Number";
    return result;
  }
  return digits;
}

std::string DecodeBitmaskText(const std::string &text, bool six) {
  static const int kBits[6] = {32, 16, 8, 4, 2, 1};
  std::string out;
  for (char c : text) {
    if (c == 'S' || c == '~') {
      out += c;
      continue;
    }
    unsigned v = static_cast<unsigned char>(c);
    int count = 0, which = 0;
    // Weight 32 is bubble 1. With six false only five bubbles are read and bit 1 is ignored, so 8
    // gives '3' and 40 gives 'X'.
    for (int k = 0; k < (six ? 6 : 5); ++k)
      if (v & kBits[k]) ++count, which = k + 1;
    out += count == 0 ? 'B' : count > 1 ? 'X' : static_cast<char>('0' + which);
  }
  return out;
}

TDecodedLine DecodeScanLine(const std::string &line, int idDigits, int answersPerLine, bool rawBitmask) {
  size_t e = line.find('E');
  std::string body = e == std::string::npos ? std::string() : line.substr(0, e);
  // No "E" gives an empty body, and so an empty ID part and empty codes.
  size_t idLen = std::min(body.size(), static_cast<size_t>(std::max(0, 2 * idDigits)));
  TDecodedLine out;
  out.IdPart = body.substr(body.size() - idLen);
  std::string answers = body.substr(0, body.size() - idLen);
  if (rawBitmask) {
    out.IdPart = DecodeBitmaskText(out.IdPart, true);
    answers = DecodeBitmaskText(answers, false);
  }
  if (!answers.empty() && answers[0] == '~') answers.erase(0, 1);
  for (int k = 1; k <= answersPerLine; ++k) {
    long at = static_cast<long>(answers.size()) - k;
    // Code 1 is the last character before the ID part, and code 2 the one before it.
    out.Codes.push_back(at >= 0 ? std::string(1, answers[at]) : std::string());
  }
  return out;
}

std::string TranslateMarkCode(const std::string &code, int q, const std::string &oddLabels,
                              const std::string &evenLabels) {
  const std::string &labels = q % 2 ? oddLabels : evenLabels;
  if (code.size() == 1 && code[0] >= '1' && code[0] <= '6') {
    size_t k = static_cast<size_t>(code[0] - '1');
    // With labels "ABCDE", '3' gives "C" and '6' gives "-"; codes other than 1..6, B and X pass
    // unchanged.
    return k < labels.size() ? std::string(1, labels[k]) : std::string("-");
  }
  if (code == "B") return "-";
  if (code == "X") return "?";
  return code;
}
