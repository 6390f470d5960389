#pragma once

#include <stdexcept>

namespace framework {

// A number that does not fit the integer kind a getter was asked for.
class OverflowError : public std::overflow_error {
public:
    using std::overflow_error::overflow_error;
};

}  // namespace framework
