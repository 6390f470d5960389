#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// A malformed format string or pattern, or a format item naming an argument that was not given:
// a programming error, raised where the text is used. Readers of text in one fixed format (dates)
// raise it too, for text that does not follow that format.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
