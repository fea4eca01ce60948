#include "uFieldText.h"

#include "ReportFonts.h"
#include "ReportGuiApp.h"

#include <QFontDatabase>
#include <QRawFont>
#include <QTextBoundaryFinder>
#include <map>
#include <mutex>
#include <vector>

namespace {
const QString Ellipsis = QStringLiteral("\u2026");

// A field holds some tens of characters; a longer text is looked at only as
// far as any field could show it.
constexpr int MostCharactersMeasured = 400;

// One character as a reader sees it (a letter with its accents), and
// whether the fonts can show it.
struct TCharacter {
  QString Text;
  bool Shown = true;
};

// Whether some installed font has a glyph for the code point. Drawing falls
// back from the field's font to any font that has one.
bool AnyFontHas(char32_t code) {
  static std::mutex lock;
  // Kept to the end of the process: fonts must not be freed after the
  // application that loaded them.
  static auto *fonts = new std::vector<QRawFont>;
  static auto *known = new std::map<char32_t, bool>;
  std::lock_guard guard(lock);
  if (fonts->empty()) {
    EnsureGuiApplication();
    for (const QString &family : QFontDatabase::families()) fonts->push_back(QRawFont::fromFont(QFont(family)));
  }
  auto [it, isNew] = known->emplace(code, false);
  if (isNew)
    for (const QRawFont &font : *fonts)
      if (font.isValid() && font.supportsCharacter(code)) {
        it->second = true;
        break;
      }
  return it->second;
}

// Spaces and invisible format characters (joiners, direction marks,
// variation selectors) need no glyph.
bool NeedsGlyph(char32_t code) {
  const auto category = QChar::category(code);
  if (QChar::isSpace(code) || category == QChar::Other_Format || category == QChar::Other_Control) return false;
  return !((code >= 0xFE00 && code <= 0xFE0F) || (code >= 0xE0100 && code <= 0xE01EF));
}

bool Showable(const QString &character) {
  for (char32_t code : character.toUcs4())
    if (NeedsGlyph(code) && !AnyFontHas(code)) return false;
  return true;
}

// The text's characters, as many as a field could show; `whole` tells
// whether they are all of them.
std::vector<TCharacter> Characters(const QString &text, bool &whole) {
  std::vector<TCharacter> characters;
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  int start = 0;
  while (finder.toNextBoundary() > 0 && int(characters.size()) < MostCharactersMeasured) {
    const QString character = text.mid(start, finder.position() - start);
    const bool shown = Showable(character);
    characters.push_back({shown ? character : QString::fromUtf8(UnshownCharacter), shown});
    start = finder.position();
  }
  whole = start == text.size();
  return characters;
}

QString Joined(const std::vector<TCharacter> &characters, size_t count) {
  QString text;
  for (size_t i = 0; i < count; ++i) text += characters[i].Text;
  return text;
}

bool Fits(const TFont &font, const QString &text, double width) {
  return ReportTextWidth(font, text.toStdString()) <= width;
}

// The first `count` characters, spaces at the end dropped, with the ellipsis.
QString Cut(const std::vector<TCharacter> &characters, size_t count) {
  QString kept = Joined(characters, count);
  while (!kept.isEmpty() && kept.back().isSpace()) kept.chop(1);
  return kept.isEmpty() ? kept : kept + Ellipsis;
}
} // namespace

TFieldText FitToField(const TFont &font, const std::string &text, double width) {
  const QString all = QString::fromStdString(text);
  bool whole = true;
  const std::vector<TCharacter> characters = Characters(all, whole);
  size_t count = characters.size();
  QString shown = Joined(characters, count);
  if (!whole || !Fits(font, shown, width)) {
    // Longer beginnings are wider: the longest that fits is found by halving.
    size_t low = 0, high = characters.size();
    while (low < high) {
      const size_t mid = (low + high + 1) / 2;
      if (Fits(font, Cut(characters, mid), width))
        low = mid;
      else
        high = mid - 1;
    }
    count = low;
    shown = Cut(characters, count);
  }
  TFieldText field{shown.toStdString(), true};
  for (size_t i = 0; i < count; ++i) field.Complete = field.Complete && characters[i].Shown;
  return field;
}
