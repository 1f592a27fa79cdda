#pragma once

#include <string>
#include <string_view>

// The Unicode upper-case form of UTF-8 text, character by character
// ("utf-8" → "UTF-8", "кои8-р" → "КОИ8-Р"). Malformed bytes are kept as they are.
std::string UTF8UpperCase(std::string_view text);
