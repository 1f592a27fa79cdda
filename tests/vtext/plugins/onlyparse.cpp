// Test plug-in that exports ParseLine and nothing else: one token per line.

#include <cstdint>
#include <cstring>

#include "VToken.h"

VTOKEN_EXPORT void ParseLine(const char* text, TList* tokens) noexcept
{
    const std::size_t bytes = std::strlen(text);
    tokens->Add(TVToken::Create(text, bytes, std::int32_t(bytes), 2, 1));
}
