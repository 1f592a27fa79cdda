#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

// Raised by the list classes when an index lies outside the list; the list is
// left unchanged. The message names the offending index.
class EListError : public std::out_of_range {
public:
    explicit EListError(std::int64_t index)
        : std::out_of_range("List index (" + std::to_string(index) + ") out of bounds") {}
};
