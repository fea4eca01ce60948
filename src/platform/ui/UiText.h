#pragma once
// Core text is bytes as read; windows show them as UTF-8 when they are valid
// UTF-8, otherwise as Latin-1 (older single-byte files).
#include <QString>
#include <string>

QString ToDisplayText(const std::string &bytes);
