#pragma once

#include <QString>
#include <string_view>

// The text of `utf8` as assistive technology reads it, one code point for
// each character the UTF-8 routines count, so that offsets counted in such
// characters point at the same places in both: a malformed byte becomes one
// U+FFFD, as it counts as one character.
QString AccessibleString(std::string_view utf8);
