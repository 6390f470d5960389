#pragma once

#include <stdexcept>

namespace framework {

// Text that is not in the form the reader needs (malformed JSON, a bad \u escape), or a document
// that cannot be written as text (nested too deep, for example one that contains itself).
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace framework
