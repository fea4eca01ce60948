// tallymere-cli decode: one sheet's row lines → scan line, ID and answers.
#include "CliArgs.h"
#include "CliCommands.h"
#include "uAnswerLabels.h"
#include "uScanLine.h"

#include <fstream>
#include <ostream>
#include <sstream>

namespace {
// The 118 - 2D in this text is the perLine count Run computes; D is limited to 0..9 there.
const char *kUsage = "Usage: tallymere-cli decode --digits D [--odd LABELS --even LABELS] ROWS_FILE\n"
                     "Reads one sheet's 59 row lines (CR LF or LF) and prints three lines: the\n"
                     "scan line, the decoded ID text (digits, or a text starting \"BAD\") and the\n"
                     "answer values of questions 1 to 118 - 2D (an empty value as a space).\n"
                     "  --digits D     ID digits on the sheet (0..9)\n"
                     "  --odd LABELS   labels of odd questions (default ABCDEF)\n"
                     "  --even LABELS  labels of even questions (default ABCDEF)\n";

// Every line is kept, and one trailing CR is dropped so that CR LF and LF files give the same
// rows. Binary mode leaves the CR for this code to strip on every platform. The number of rows is
// passed on as read.
std::vector<std::string> ReadRows(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open \"" + path + "\"");
  std::vector<std::string> rows;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    rows.push_back(line);
  }
  return rows;
}

int Run(const std::vector<std::string> &argv, std::ostream &out, std::ostream &) {
  TCliArgs args(argv, {"digits", "odd", "even"}, {});
  if (!args.Has("digits")) throw ECliUsage{"--digits is required"};
  if (args.Positional().size() != 1) throw ECliUsage{"give exactly one ROWS_FILE"};
  // The default 0 is never used, since a missing --digits has already ended the run above.
  int d = args.IntValue("digits", 0);
  if (d < 0 || d > 9) throw ECliUsage{"--digits must be 0..9"};
  std::string odd = NormaliseLabels(args.Value("odd")), even = NormaliseLabels(args.Value("even"));
  std::vector<std::string> rows = ReadRows(args.Positional()[0]);
  // Each ID digit takes the room of two questions: D = 4 leaves 110 answers, D = 0 the full 118.
  int perLine = 118 - 2 * d;
  std::string line = ConvertRowsToLine(rows, d);
  TDecodedLine decoded = DecodeScanLine(line, d, perLine, false);
  std::string answers;
  // The question number is passed on so that odd and even questions take their labels from --odd
  // and --even. An empty value is written as one space so that a blank still takes a place in the
  // line.
  for (int q = 1; q <= perLine; ++q) {
    std::string v = TranslateMarkCode(decoded.Codes[q - 1], q, odd, even);
    answers += v.empty() ? " " : v;
  }
  // Three lines: the raw scan line, the ID text from the decoded ID part, and the answers built
  // above.
  out << line << "\n" << DecodeStudentId(decoded.IdPart) << "\n" << answers << "\n";
  return 0;
}

TCliCommandRegistration reg({"decode", "decode one sheet's row lines into scan line, ID and answers", kUsage, Run});
} // namespace
