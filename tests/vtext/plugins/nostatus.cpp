// Test plug-in without ParserStatus; ParserConfig and ParserStatusStr count
// their calls, which the host must never make.

#include <cstdint>
#include <cstring>

#include "VToken.h"

namespace {

std::int32_t OtherCalls = 0;

} // namespace

VTOKEN_EXPORT void ParseLine(const char* text, TList* tokens) noexcept
{
    if (OtherCalls != 0)
        return;  // a line without tokens shows that the host called the others
    const std::size_t bytes = std::strlen(text);
    tokens->Add(TVToken::Create(text, bytes, std::int32_t(bytes), 3, 1));
}

VTOKEN_EXPORT void ParserConfig() noexcept
{
    ++OtherCalls;
}

VTOKEN_EXPORT const char* ParserStatusStr() noexcept
{
    ++OtherCalls;
    return "no status";
}
