// Test plug-in that resumes, and breaks the promises of resuming in the way
// the line's first word names: "count" (claims more spans than it had room
// for), "gap" (a span that does not start where it was asked to), "short"
// (stops before the line's end), "far" (says an edit reaches back past the
// line's end), "none" (writes nothing). Its whole-line tokens are right: one
// span per byte, of the byte's value modulo 9, so that a token kept in the
// wrong place shows.

#include <cstdint>
#include <string_view>

#include "VToken.h"

namespace {

std::int32_t TypeOf(char byte) noexcept
{
    return static_cast<unsigned char>(byte) % 9;
}

} // namespace

VTOKEN_EXPORT std::int32_t ParseLineSpans(const char* text, TVTokenSpan* spans, std::int32_t capacity) noexcept
{
    const std::string_view line(text);
    const auto count = std::int32_t(line.size());
    for (std::int32_t i = 0; i < count && i < capacity; ++i)
        spans[i] = {std::uint32_t(i), 1, 1, TypeOf(line[std::size_t(i)]), i + 1};
    return count;
}

VTOKEN_EXPORT std::int32_t ParseLineSpansFrom(
    const char* text, std::uint32_t byte, std::int32_t column, TVTokenSpan* spans, std::int32_t capacity) noexcept
{
    const std::string_view line(text);
    if (line.starts_with("none"))
        return 0;
    std::int32_t written = 0;
    for (std::uint32_t at = byte; at < line.size() && written < capacity; ++at, ++column)
        spans[written++] = {at, 1, 1, TypeOf(line[at]), column};
    if (line.starts_with("count"))
        return capacity + 5;
    if (line.starts_with("gap") && written > 0)
        spans[0].Byte += 1;
    if (line.starts_with("short") && written > 1)
        return written - 1;
    return written;
}

VTOKEN_EXPORT std::uint32_t ParseLineStableBefore(
    const char* text, std::uint32_t from, std::uint32_t, const char*, std::uint32_t) noexcept
{
    return std::string_view(text).starts_with("far") ? 0xFFFFFFF0u : from;
}

VTOKEN_EXPORT std::int32_t ParserStatus() noexcept
{
    return VTOKEN_INTERFACE_VERSION;
}
