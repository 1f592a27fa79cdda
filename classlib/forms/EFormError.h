#pragma once

#include <stdexcept>
#include <string>

// A form description that cannot be streamed: the message names the
// description, the line and the offending name.
class EFormError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
