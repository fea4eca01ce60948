#pragma once
// Which readings of a sheet depend on a close call. The recogniser decides
// every window by one threshold; beside its row lines it reports the dark
// percentage of each window it compared. From both, every question and ID
// digit of the sheet is judged: whether its reading is a close call, why,
// and what the student most likely meant. Judging never changes a reading.
#include <string>
#include <vector>

// How close is too close, in dark percent of a sampling window; the
// settings file's section "Review" may set each one.
//
// Measured on answer sheets as the program prints them, read at 200 and
// 300 dpi with dust on the scan: an empty bubble's window holds 0-6 % (its
// outline and the dust), a filled bubble 100 %. A light pencil that scans as
// every tenth to fifth pixel gives 9-25 %; a thin tick or slash 20-35 %, a
// thicker one 40-65 %; a quarter to a third of a bubble filled 17-35 %; what
// an eraser leaves 15-39 %. So:
struct TDoubtRules {
  // From here up to the answer-mark threshold a window holds a mark that
  // reads as blank: clear of paper (6 %), with room for some dust.
  double LightFrom = 9;
  // A lone mark up to this far above the threshold may be residue or a
  // smudge: what an eraser leaves reaches 35 % on average and up to 39 % in
  // one window (its dots fall unevenly), 17 points over the usual
  // threshold of 22.
  double FaintMargin = 18;
  // Of two or more marks, the darkest stands this far above the next: an
  // answer beside an erasure. An erasure stays below about 40 %, a filled
  // bubble or a firm stroke above 65 %.
  double ErasedGap = 30;
  // The second darkest window, itself a mark, within this of the darkest
  // when one mark was read: the two are hard to tell apart.
  double CloseGap = 15;
  // Two marks each at least this dark (and not apart by ErasedGap) are a
  // double the student made on purpose, not a doubt.
  double SolidFrom = 60;
  // The darkest window must stand this far above the next to be a likely
  // answer where the reading found none.
  double StandOut = 5;
};

inline constexpr int kNoMark = -1, kSeveralMarks = -2;

// The verdict on one question or ID digit. Windows count from 0 in the
// order the sheet prints them: a question's bubbles A..F, an ID digit's
// values 0..9.
struct TMarkCall {
  int Read = kNoMark;    // the window the reading took, kNoMark or kSeveralMarks
  int Likely = kNoMark;  // what the student most likely meant, in the same form
  std::string Reason;    // "light", "faint", "erased", "close", "id", "unread"; "" when no doubt
  double Confidence = 1; // how sure Likely is, 0..1
  bool Doubtful() const { return !Reason.empty(); }
};

// One question (or ID digit): `filled` tells which windows the reading took,
// `dark` their dark percentages, as many as `filled`; an empty `dark` means
// the row was not sampled (its marks were not found).
TMarkCall JudgeQuestion(const std::vector<bool> &filled, const std::vector<float> &dark, double threshold,
                        const TDoubtRules &rules);
// An ID digit: a blank or doubled digit is always in doubt.
TMarkCall JudgeDigit(const std::vector<bool> &filled, const std::vector<float> &dark, double threshold,
                     const TDoubtRules &rules);

// Every ID digit (1..d) and every answer position of a sheet (1..118 − 2d,
// in the order of the scan line), judged from the recogniser's row lines and
// the dark percentages of each row's windows (an empty list for a row that
// was not sampled). Empty when nothing was measured.
struct TSheetCalls {
  std::vector<TMarkCall> Digits;
  std::vector<TMarkCall> Questions;
  bool Empty() const { return Digits.empty() && Questions.empty(); }
};
TSheetCalls JudgeSheet(const std::vector<std::string> &rows, const std::vector<std::vector<float>> &darks, int idDigits,
                       double threshold, const TDoubtRules &rules);

// A sheet taken in with the verdicts on its readings, named as the run names
// it in its messages.
struct TJudgedSheet {
  std::string File;     // the sheet file as the run names it
  int Page = 1;         // its page; 1 for a one-page file
  std::string PageFile; // the one-page image read
  TSheetCalls Calls;
};
