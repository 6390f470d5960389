#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

// Everything that can go wrong reading or writing JSON. Syntax and depth errors point at the
// byte where the text went wrong; data errors (well-formed JSON of the wrong shape) name the
// member path instead, e.g. "rewards[2].amount".
class JsonError : public std::runtime_error {
public:
    enum class Kind { Syntax, Depth, Data };
    static constexpr std::size_t NoPosition = static_cast<std::size_t>(-1);

    // Byte offset (from 0) into the text; line and column count from 1.
    static JsonError AtPosition(Kind kind, std::string_view text, std::size_t position,
                                std::string_view message);
    static JsonError Data(std::string_view message);

    Kind ErrorKind() const { return _kind; }
    std::size_t Position() const { return _position; }
    std::size_t Line() const { return _line; }
    std::size_t Column() const { return _column; }
    // The member path of a data error, outermost first; empty at the top level.
    const std::string& Path() const { return _path; }
    // The message without the position or path.
    const std::string& Reason() const { return _reason; }

    // Readers add the member or element they were reading as the error passes out through them.
    void PrependMember(std::string_view name);
    void PrependIndex(std::size_t index);

    const char* what() const noexcept override { return _what.c_str(); }

private:
    JsonError(Kind kind, std::string_view reason);
    void Compose();

    Kind _kind;
    std::string _reason;
    std::string _path;
    std::size_t _position = NoPosition;
    std::size_t _line = 0;
    std::size_t _column = 0;
    std::string _what;
};

}  // namespace engine
