#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

// Pixel and position arithmetic where 32-bit properties meet. A property may
// hold any int, and the exact sum or product of two of them may not fit; these
// give the nearest int instead, so an absurd setting puts things far off the
// edge rather than wrapping round to somewhere plausible.

constexpr int ClampToInt(std::int64_t value)
{
    return int(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

constexpr int ClampAdd(int a, int b)
{
    return ClampToInt(std::int64_t(a) + b);
}

constexpr int ClampSub(int a, int b)
{
    return ClampToInt(std::int64_t(a) - b);
}

// Exact in 64 bits for any two ints.
constexpr int ClampMul(int a, int b)
{
    return ClampToInt(std::int64_t(a) * b);
}
