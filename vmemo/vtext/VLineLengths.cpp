#include "VLineLengths.h"

void TVLineLengths::Add(std::int32_t length)
{
    ++FLines[length];
}

void TVLineLengths::Remove(std::int32_t length) noexcept
{
    const auto found = FLines.find(length);
    if (found != FLines.end() && --found->second == 0)
        FLines.erase(found);
}
