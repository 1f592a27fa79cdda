#pragma once

#include <stdexcept>
#include <string>

// A value a published property refuses: the message names the property and
// says why. Nothing was written.
class EPropertyError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
