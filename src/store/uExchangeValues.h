#pragma once
// A field's value text from an exchange file, converted by the type of the
// column it goes to: whole numbers and numbers with the point, True or False
// (any case), dates, text as written. An empty value is an empty text for a
// text column and no value for any other.
#include "DbTypes.h"

#include <optional>
#include <string>

// The value to bind, or nothing when the text does not convert.
std::optional<TFieldValue> ExchangeValue(const TDbColumn &column, const std::string &text);

// Why a text does not convert, e.g. "is not a whole number".
std::string ExchangeValueRule(const TDbColumn &column);

// Dates as files hold them: the store's "2026-12-16", or a short date
// "12/16/2026" (month first; day first when the first number cannot be a
// month) or "16.12.2026". Gives the store's form.
std::optional<std::string> ExchangeDate(const std::string &text);
