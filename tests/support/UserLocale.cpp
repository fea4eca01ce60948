// Every test program runs in the user's locale, as the desktop program does
// once its Qt application starts: "make test" runs the suite a second time in
// a locale that writes decimal commas.
#include <clocale>

namespace {
[[maybe_unused]] const bool UserLocaleSet = std::setlocale(LC_ALL, "") != nullptr;
} // namespace
