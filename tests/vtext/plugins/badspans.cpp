// Test plug-in that exports ParseLineSpans only and breaks its promises in
// the way the line names: "gap", "overlap", "beyond" (bytes past the text),
// "type" (outside 0 to 8), "length" (FLen not the bytes' count), "leads"
// followed by a malformed sequence (FLen counting only the bytes that do not
// continue a character, as for well-formed text), "negative"
// (a count below 0), "grows" (more spans on the second call than the first
// said, which would overrun a buffer sized to the first). Any other line is one well-formed span of type 3.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "VToken.h"

namespace {

int Calls = 0;

std::int32_t Write(TVTokenSpan* spans, std::int32_t capacity, std::initializer_list<TVTokenSpan> made) noexcept
{
    std::int32_t i = 0;
    for (const TVTokenSpan& span : made) {
        if (i < capacity)
            spans[i] = span;
        ++i;
    }
    return i;
}

} // namespace

VTOKEN_EXPORT std::int32_t ParseLineSpans(const char* text, TVTokenSpan* spans, std::int32_t capacity) noexcept
{
    const std::string_view line(text);
    const auto bytes = std::uint32_t(line.size());
    if (line == "gap")
        return Write(spans, capacity, {{0, 1, 1, 1, 1}, {2, 1, 1, 2, 3}});
    if (line == "overlap")
        return Write(spans, capacity, {{0, 2, 2, 1, 1}, {1, 2, 2, 2, 2}, {3, 4, 4, 3, 4}});
    if (line == "beyond")
        return Write(spans, capacity, {{0, 6, 6, 1, 1}, {100, 50, 50, 2, 7}, {0xFFFFFFFFu, 0xFFFFFFFFu, 1, 2, 8}});
    if (line == "type")
        return Write(spans, capacity, {{0, 2, 2, 9, 1}, {2, 2, 2, -1, 3}});
    if (line == "length")
        return Write(spans, capacity, {{0, 3, 1000, 1, 1}, {3, 3, -5, 2, 4}});
    if (line == "leads\xD0\xA0\xE0\x80") {
        const auto continuing = std::count_if(line.begin(), line.end(), [](char c) { return (c & 0xC0) == 0x80; });
        return Write(spans, capacity, {{0, bytes, std::int32_t(bytes - continuing), 3, 1}});
    }
    if (line == "negative")
        return -7;
    if (line == "grows") {
        // Fills what room it is given with one-byte spans, and claims 300 to
        // the first call, 600 to the second.
        for (std::int32_t i = 0; i < capacity; ++i)
            spans[i] = {0, 1, 1, 1, 1};
        return ++Calls % 2 == 1 ? 300 : 600;
    }
    return Write(spans, capacity, {{0, bytes, std::int32_t(bytes), 3, 1}});
}

VTOKEN_EXPORT std::int32_t ParserStatus() noexcept
{
    return 8;
}
