// "tallymere-cli score --groups FILE.TGS --penalty P" on drawn sheets: the
// per-group files of the summary export and the summary-with-groups export
// must hold exactly the scores worked out here by hand from the bubbles,
// without the program's scoring.
#include "NominalSheet.h"
#include "SheetRows.h"
#include "uImageFile.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {
// kDigits sets the ID columns drawn on each sheet; kQuestions goes to --questions and bounds the
// hand scoring in GroupFields.
constexpr int kDigits = 5, kQuestions = 12;
const std::string kForm = "32405";
using TBubbles = std::vector<std::vector<int>>; // per question: the filled bubbles

// Answers lists each question's bubble numbers from 1, where 1 reads as A.
struct TStudent {
  std::string Id;
  TBubbles Answers;
};

// Drawn as the master sheet with ID 00000; one bubble per question, so no key value reads "-" or
// "?".
const TBubbles kKey = {{1}, {2}, {3}, {4}, {5}, {6}, {1}, {2}, {3}, {4}, {5}, {6}};
// Empty lists read as blank and two bubbles as a double mark; the order is not numeric, so ByID
// sorts.
const std::vector<TStudent> kStudents = {
    {"31000", {{1}, {2}, {3}, {4}, {5}, {6}, {1}, {2}, {3}, {4}, {5}, {6}}},
    {"00042", {{2}, {2}, {}, {4}, {1, 2}, {5}, {1}, {3}, {3}, {}, {5}, {1}}},
    {"07007", {{6}, {5}, {4}, {3}, {2}, {1}, {6}, {5}, {4}, {3}, {2}, {1}}},
    {"00500", {{1}, {}, {}, {}, {5}, {6}, {2, 3}, {2}, {1}, {4}, {}, {}}},
};

// Groups as the file names them: "Grammar" holds 5-9, "Reading" 1-4 and 9,
// "Vocab" question 10 only; question 3 also names a group 5 the first line
// lacks, and questions 11 and 12 have no line (they keep "(1)").
const std::vector<std::string> kDescriptions = {"Overall Group", "Reading", "Grammar \"core\"", "Vocab"};
// GroupsOf reads only the numbers after commas, so group 1 comes from its default, not from the
// leading 1.
const std::vector<std::string> kLists = {"(1,2)", "(1,2)", "(1,2,5)", "(1,2)",   "(1,3)",
                                         "(1,3)", "(1,3)", "(1,3)",   "(1,2,3)", "(1,4)"};

// Two upper-case hex digits per byte: "(1" becomes "2831".
std::string Hex(const std::string &text) {
  std::string out;
  char pair[3];
  for (unsigned char c : text) {
    std::snprintf(pair, sizeof pair, "%02X", c);
    out += pair;
  }
  return out;
}

// Quotes each description, doubling inner quotes, joins them with tabs, then hex-encodes each
// line; Grammar "core" becomes "Grammar ""core""" before encoding.
void WriteGroupsFile(const fs::path &file) {
  std::string first;
  for (const auto &d : kDescriptions) {
    std::string quoted;
    for (char c : d) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    first += (first.empty() ? "" : "\t") + ("\"" + quoted + "\"");
  }
  std::ofstream out(file, std::ios::binary);
  out << Hex(first) << "\r\n";
  for (const auto &l : kLists) out << Hex(l) << "\r\n";
}

std::string ReadBytes(const fs::path &p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Marks the ID and bubbles in TSheetRows, fills each row's letters on the page with A as column 1,
// and saves a G4 TIFF.
void DrawSheet(const std::string &id, const TBubbles &answers, const fs::path &file) {
  TSheetRows rows(kDigits);
  rows.Id(id);
  for (size_t k = 0; k < answers.size(); ++k)
    for (int b : answers[k]) rows.Mark(static_cast<int>(k) + 1, b);
  TNominalSheet sheet(200, 15);
  for (int r = 0; r < TNominalSheet::kRows; ++r)
    for (char c : rows.Rows[r]) sheet.Fill(r + 1, c - 'A' + 1);
  SaveTiffG4(file.string(), sheet.Page());
}

// --- the independent computation ---
std::set<int> GroupsOf(int q) { // q from 1
  // Questions 11 and 12 have no kLists entry and return here in group 1 alone.
  std::set<int> groups{1};
  if (q > static_cast<int>(kLists.size())) return groups;
  const std::string &l = kLists[q - 1];
  // For "(1,2,5)" atoi reads "2,5)" as 2 and "5)" as 5, giving {1, 2, 5}.
  for (size_t at = 1; at < l.size(); ++at)
    if (l[at - 1] == ',') groups.insert(std::atoi(l.c_str() + at));
  return groups;
}

// No bubble gives "-", several give "?", and a single bubble 3 gives "C".
std::string Value(const std::vector<int> &bubbles) {
  if (bubbles.empty()) return "-";
  if (bubbles.size() > 1) return "?";
  return std::string(1, static_cast<char>('A' + bubbles[0] - 1));
}

// Exact arithmetic on whole numbers: units / 10^places as text with
// `decimals` decimals, or for 1 decimal in the general form (no trailing
// zeros); always with a point.
std::string Decimal(int64_t units, int places, int decimals) {
  const int64_t a = units < 0 ? -units : units;
  int64_t scale = 1;
  for (int i = 0; i < places; ++i) scale *= 10;
  // Adding scale before dropping its first digit zero-pads the remainder: 5 units at 2 places
  // gives 105, then "05"; the sign is added back last.
  std::string fraction = std::to_string(scale + a % scale).substr(1);
  // At 1 decimal trailing zeros go, and the point too if none remain: 300 hundredths gives "3".
  // Other counts pad, so 50 hundredths at 4 decimals gives "0.5000".
  if (decimals == 1)
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  else
    fraction.resize(decimals, '0');
  const std::string text = std::to_string(a / scale) + (fraction.empty() ? "" : "." + fraction);
  return (units < 0 ? "-" : "") + text;
}

// num / den rounded to a whole number, ties to even.
int64_t RoundRatio(int64_t num, int64_t den) {
  const bool negative = num < 0;
  if (negative) num = -num;
  // twice against den compares the remainder with one half: 250 / 100 is a tie with even q, so 2;
  // 350 / 100 becomes 4; -250 / 100 gives -2.
  int64_t q = num / den, twice = 2 * (num % den);
  if (twice > den || (twice == den && q % 2 == 1)) ++q;
  return negative ? -q : q;
}

// "score TAB percent%" of one student over one group; points and penalty in
// hundredths.
std::string GroupFields(const TStudent &s, int group, int64_t points, int64_t penalty, int decimals) {
  int64_t score = 0, possible = 0;
  for (int q = 1; q <= kQuestions; ++q) {
    if (!GroupsOf(q).count(group)) continue;
    possible += points;
    const std::string v = Value(s.Answers[q - 1]);
    // A blank or double mark never matches the single-bubble key and costs nothing; any other
    // wrong letter loses the penalty.
    if (v == Value(kKey[q - 1]))
      score += points;
    else if (v != "-" && v != "?")
      score -= penalty;
  }
  int64_t scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  // Percent in units of 10^-decimals: student 00042 in group 2 on the first run scores 550 of 1000
  // hundredths, so 5500000 / 1000 = 5500, printed as "5.50" and "55.00%".
  const int64_t percent = possible == 0 ? 0 : RoundRatio(score * 100 * scale, possible);
  return Decimal(score, 2, decimals) + "\t" + Decimal(percent, decimals, decimals) + "%";
}

class ScoreGroupsCli : public ::testing::Test {
protected:
  // Builds every input once for both tests; the process ID keeps concurrent runs apart.
  static void SetUpTestSuite() {
    Dir = fs::temp_directory_path() / ("tallymere-score-groups-" + std::to_string(::getpid()));
    fs::remove_all(Dir);
    fs::create_directories(Dir / "students");
    DrawSheet("00000", kKey, Dir / "master.tif");
    for (const auto &s : kStudents) DrawSheet(s.Id, s.Answers, Dir / "students" / (s.Id + ".tif"));
    WriteGroupsFile(Dir / "sections.TGS");
  }
  static void TearDownTestSuite() { fs::remove_all(Dir); }

  // Options go before the students directory; stdout and stderr land in Dir/stdout, and the raw
  // system() status comes back, 0 on success.
  static int Score(const std::string &options) {
    std::string cli = std::string(TALLYMERE_BIN_DIR) + "/tallymere-cli";
    std::string args = " score --form " + kForm + " --questions " + std::to_string(kQuestions) + " --master " +
                       (Dir / "master.tif").string() + " --groups " + (Dir / "sections.TGS").string() + " " + options +
                       " " + (Dir / "students").string();
    return std::system((cli + args + " >" + (Dir / "stdout").string() + " 2>&1").c_str());
  }

  // Numeric order gives 00042, 00500, 07007, 31000, the row order of every expected file.
  static std::vector<TStudent> ByID() {
    auto sorted = kStudents;
    std::sort(sorted.begin(), sorted.end(), [](auto &a, auto &b) { return std::stoll(a.Id) < std::stoll(b.Id); });
    return sorted;
  }

  static fs::path Dir;
};
fs::path ScoreGroupsCli::Dir;

TEST_F(ScoreGroupsCli, GroupScoresMatchTheHandComputationByteForByte) {
  // Points and penalty as option text and again in hundredths for GroupFields; the two forms must
  // agree.
  struct {
    std::string Points, Penalty;
    int64_t PointsHundredths, PenaltyHundredths;
    int Decimals;
  } runs[] = {{"2", "0.5", 200, 50, 2}, {"1", "1", 100, 100, 1}, {"3", "0.25", 300, 25, 4}, {"1.5", "0.3", 150, 30, 1}};
  for (const auto &run : runs) {
    const std::string options =
        "--points " + run.Points + " --penalty " + run.Penalty + " --decimals " + std::to_string(run.Decimals);
    const int64_t points = run.PointsHundredths, penalty = run.PenaltyHundredths;
    // A fresh directory keeps earlier runs' files out of the final listing.
    fs::remove_all(Dir / "out");
    fs::create_directories(Dir / "out");
    ASSERT_EQ(Score(options + " --export summary --out " + (Dir / "out" / "Summary.txt").string()), 0)
        << ReadBytes(Dir / "stdout");
    ASSERT_EQ(Score(options + " --export summary-groups --out " + (Dir / "out" / "Groups.txt").string()), 0);

    std::string all;
    for (const auto &s : ByID()) {
      // Each row is the ID, an empty field, then score and percent for groups 1 to 4.
      all += s.Id + "\t";
      for (int g = 1; g <= 4; ++g) all += "\t" + GroupFields(s, g, points, penalty, run.Decimals);
      all += "\r\n";
    }
    EXPECT_EQ(ReadBytes(Dir / "out" / "Groups.txt"), all) << options;
    for (int g = 1; g <= 4; ++g) {
      std::string expected;
      for (const auto &s : ByID())
        expected += s.Id + "\t\t" + GroupFields(s, g, points, penalty, run.Decimals) + "\r\n";
      // Group 1 goes to Summary.txt itself.
      const std::string name = g == 1 ? "Summary.txt" : "Summary_Grp-" + std::to_string(g) + ".txt";
      EXPECT_EQ(ReadBytes(Dir / "out" / name), expected) << options << " " << name;
    }
    std::set<std::string> written;
    for (const auto &e : fs::directory_iterator(Dir / "out")) written.insert(e.path().filename().string());
    EXPECT_EQ(written, (std::set<std::string>{"Groups.txt", "Summary.txt", "Summary_Grp-2.txt", "Summary_Grp-3.txt",
                                              "Summary_Grp-4.txt"}))
        << "group 5 is named by a question but has no row: no file";
  }
}

TEST_F(ScoreGroupsCli, AGroupsFileThatCannotBeUsedEndsTheRunWithItsReason) {
  // Written in plain text, not hex-encoded like WriteGroupsFile; missing.TGS is never created.
  std::ofstream(Dir / "plain.TGS", std::ios::binary) << "Overall Group\r\n(1)\r\n";
  for (const std::string name : {"plain.TGS", "missing.TGS"}) {
    const std::string cli = std::string(TALLYMERE_BIN_DIR) + "/tallymere-cli";
    const std::string args = " score --form " + kForm + " --questions 12 --master " + (Dir / "master.tif").string() +
                             " --groups " + (Dir / name).string() + " " + (Dir / "students").string();
    int status = std::system((cli + args + " >" + (Dir / "stdout").string() + " 2>&1").c_str());
    EXPECT_NE(status, 0) << name;
    // The output must name the file that stopped the run.
    EXPECT_NE(ReadBytes(Dir / "stdout").find(name), std::string::npos) << ReadBytes(Dir / "stdout");
  }
}
} // namespace
