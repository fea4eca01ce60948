#pragma once
// Test support: classes of answer sheets filled the way students really fill
// them, each sheet with what its student meant beside it. A "messy" class
// mixes solid marks with light pencil, ticks, slashes, hurried partial
// fills, dots, smudges on blank questions and answers changed with an
// eraser; a "clean" class has solid marks, clear doubles and blanks on dusty
// scans. Everything follows from the seed, so a class is made again bit for
// bit.
#include "PencilMarks.h"
#include "TestSheet.h"

#include <random>
#include <string>
#include <vector>

struct TMeantSheet {
  std::string Id;                   // the digits the student meant
  std::vector<std::string> Answers; // per question: a letter, "-" blank or "?" a double on purpose
  TBitPage Page;
};

class TSheetClass {
public:
  static constexpr int kDigits = 4, kQuestions = 110;

  TSheetClass(int dpi, uint32_t seed) : FDpi(dpi), FRng(seed) {}

  TMeantSheet Messy(const std::string &id) { return Make(id, true); }
  TMeantSheet Clean(const std::string &id) { return Make(id, false); }

  // Where question q (1-based) of the sheet lies: its row and the sampling
  // position of its bubble A.
  static int Row(int q) { return q <= 59 - 2 * kDigits ? 2 * kDigits + q : q - (59 - 2 * kDigits); }
  static int FirstPosition(int q) { return q <= 59 - 2 * kDigits ? 2 : 10; }

private:
  double Uniform(double from, double to) { return std::uniform_real_distribution<double>(from, to)(FRng); }
  int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(FRng); }
  uint32_t Seed() { return static_cast<uint32_t>(FRng()); }
  bool Chance(double p) { return Uniform(0, 1) < p; }

  // A mark the student meant as an answer, as they made it.
  TPencilMark MeantMark() {
    const double kind = Uniform(0, 1);
    if (kind < 0.55) return {TMarkKind::Solid, 1, 0};
    if (kind < 0.65) return {TMarkKind::Shaded, Uniform(0.15, 0.21), Seed()}; // light pencil
    if (kind < 0.72) return {TMarkKind::Tick, Uniform(0.012, 0.03), 0};
    if (kind < 0.79) return {TMarkKind::Slash, Uniform(0.012, 0.03), 0};
    if (kind < 0.86) return {TMarkKind::Partial, Uniform(0.2, 0.6), 0};
    if (kind < 0.93) return {TMarkKind::Dot, Uniform(0.03, 0.06), 0};
    return {TMarkKind::Cross, Uniform(0.012, 0.02), 0};
  }
  // What an eraser leaves of a mark, or a smudge.
  TPencilMark Residue() { return {TMarkKind::Shaded, Uniform(0.15, 0.28), Seed()}; }

  int OtherThan(int bubble, int count) {
    const int other = Pick(count - 1);
    return other >= bubble ? other + 1 : other;
  }

  std::string Question(TTestSheet &sheet, int q, bool messy) {
    const int row = Row(q), first = FirstPosition(q);
    const double what = Uniform(0, 1);
    if (what < 0.08) { // left blank, now and then with a smudge
      if (messy && Chance(0.4)) Pencil(sheet, row, first + Pick(6), Residue());
      return "-";
    }
    if (what < 0.11) { // two answers on purpose
      const int a = Pick(6), b = OtherThan(a, 6);
      sheet.Fill(row, first + a), sheet.Fill(row, first + b);
      return "?";
    }
    const int bubble = Pick(6);
    Pencil(sheet, row, first + bubble, messy ? MeantMark() : TPencilMark{});
    if (messy && Chance(0.1)) Pencil(sheet, row, first + OtherThan(bubble, 6), Residue()); // a changed answer
    return std::string(1, static_cast<char>('A' + bubble));
  }

  // Digit i's values 0..4 on row 2i − 1 and 5..9 on row 2i, positions 3..7.
  void Digit(TTestSheet &sheet, int i, int value, bool messy) {
    const auto place = [&](int v, const TPencilMark &mark) { Pencil(sheet, 2 * i - 1 + (v >= 5), 3 + v % 5, mark); };
    if (!messy) return place(value, {});
    const double kind = Uniform(0, 1);
    place(value, kind < 0.75  ? TPencilMark{}
                 : kind < 0.9 ? TPencilMark{TMarkKind::Shaded, Uniform(0.15, 0.21), Seed()}
                              : TPencilMark{TMarkKind::Tick, Uniform(0.012, 0.03), 0});
    if (Chance(0.05)) place(OtherThan(value, 10), Residue());
  }

  TMeantSheet Make(const std::string &id, bool messy) {
    TTestSheet sheet(FDpi);
    TMeantSheet meant{id, {}, {}};
    for (int i = 1; i <= kDigits; ++i) Digit(sheet, i, id[i - 1] - '0', messy);
    for (int q = 1; q <= kQuestions; ++q) meant.Answers.push_back(Question(sheet, q, messy));
    sheet.Speckle(Uniform(0.001, 0.004), Seed());
    meant.Page = sheet.Page();
    return meant;
  }

  int FDpi;
  std::mt19937 FRng;
};
