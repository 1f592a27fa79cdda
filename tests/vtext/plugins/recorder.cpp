// Test plug-in: one token per line, and a log of every ParseLine call that
// the test reads back through ParserStatusStr.

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "VToken.h"

namespace {

std::string Log;

} // namespace

// Logs "<tokens already in the list>|<list address>|<text>" per call.
VTOKEN_EXPORT void ParseLine(const char* text, TList* tokens) noexcept
{
    char head[64];
    std::snprintf(head, sizeof head, "%d|%p|", int(tokens->Count()), static_cast<void*>(tokens));
    Log += head;
    Log += text;
    Log += '\n';
    const std::size_t bytes = std::strlen(text);
    if (bytes > 0)
        tokens->Add(TVToken::Create(text, bytes, std::int32_t(bytes), 1, 1));
}

VTOKEN_EXPORT void ParserConfig() noexcept
{
    Log.clear();
}

VTOKEN_EXPORT std::int32_t ParserStatus() noexcept
{
    return 42;
}

VTOKEN_EXPORT const char* ParserStatusStr() noexcept
{
    return Log.c_str();
}
