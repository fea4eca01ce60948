#pragma once
// The recognition settings as the settings dialog shows and takes them: the
// three numbers as texts, the keys the edits accept, and the fallbacks for a
// text that is no number.
#include <optional>
#include <string>

class TestSession;

struct TRecogSettingsTexts {
  std::string AMThreshold, RMThreshold, PageWidth;
};

inline constexpr double kAMThresholdFallback = 15, kRMThresholdFallback = 85, kPageWidthFallback = 8.5;

// The page widths the recogniser works with: narrower or wider paper would
// put its search windows outside any sheet and read garbage.
inline constexpr double kLeastPageWidth = 4, kMostPageWidth = 17;
inline const std::string kPageWidthRangeMessage = "The page width must be from 4 to 17 inches.";
bool PageWidthUsable(double inches);

// A recognition number from its text: a finite number written in digits, or
// the fallback for anything else (empty, words, "nan", "inf").
double RecogNumber(const std::string &text, double fallback);

// The session's values in the shortest general form ("22", "8.5").
TRecogSettingsTexts RecogSettingsTexts(const TestSession &session);

// Takes the texts in the order page width, answer-mark, reference-mark
// threshold; a text that is no number gives its fallback (8.5, 15, 85).
// Returns false, changing nothing, when the page width is not usable.
bool ApplyRecogSettingsTexts(TestSession &session, const TRecogSettingsTexts &texts);

// Whether an edit accepts a typed character: digits, the point and backspace.
bool RecogSettingsKeyAccepted(char c);

// The dialog seam: the program shows its window, tests script the answer.
class IRecogSettingsDialog {
public:
  virtual ~IRecogSettingsDialog() = default;
  // The texts on OK; nullopt on Cancel or close.
  virtual std::optional<TRecogSettingsTexts> Edit(const TRecogSettingsTexts &initial) = 0;
};

// "Recognition Settings": shows the dialog with the session's values and
// applies the result on OK. A page width outside 4 to 17 inches shows a
// warning and the dialog again with what was typed. Returns whether OK
// closed it.
bool RecognitionSettingsCommand(TestSession &session, IRecogSettingsDialog &dialog);
