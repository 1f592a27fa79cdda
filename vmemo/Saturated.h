#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

// A position worked out in 64 bits, brought back into the 32-bit range by
// stopping at its ends. The memo's lines, columns, view origin and pixel rows
// are 32-bit numbers that steps and settings may push as far as they go; they
// stop there instead of wrapping.
constexpr std::int32_t Saturated(std::int64_t value) noexcept
{
    return std::int32_t(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}
