#pragma once
// Names and texts read from the database or a file, made safe to print on a
// terminal: a name holding escape sequences must not move the cursor, change
// colours or rewrite what the teacher sees.
#include <string>

// Control characters (below 0x20, 0x7F, and 0x80 to 0x9F whether as a single
// byte or as a character in UTF-8) become \xNN for each of their bytes, and a
// backslash becomes \\, so the printed text also tells the name back. Every
// other byte is kept: UTF-8 and Latin-1 letters print as they are.
std::string PrintableText(const std::string &text);

// A message for the terminal: control characters become \xNN as above, but
// line ends and tabs stay and a backslash stays as it is (messages name
// files and keep their lines), so a crafted value quoted in a message cannot
// drive the terminal either.
std::string PrintableMessage(const std::string &text);
