#pragma once

#include <string>
#include <string_view>

// Text from outside (the clipboard, a key) made fit for a single line of
// visible characters: every line break (CR LF counting as one), tab and other
// blank control character becomes one space, the remaining control
// characters (NUL among them) are dropped, and each byte that does not start
// well-formed UTF-8 becomes U+FFFD. Everything else is kept as it is.
std::string SingleLineText(std::string_view text);

// Whether the text holds a control character (C0, DEL or C1): what keys such
// as Ctrl+letter produce, which types nothing.
bool HoldsControlCharacter(std::string_view text);
