/*
 * Builds JSON errors whose message is composed ahead of time, so that what() only has to return a
 * stored string. The factories fill in the position, if there is one, and compose once. A data
 * error then travels outward through the readers, and each step puts its name or index before the
 * path and composes again.
 */
#include "engine/json/JsonError.h"

#include <algorithm>

namespace engine {

JsonError::JsonError(Kind kind, std::string_view reason)
    : std::runtime_error(std::string(reason)), _kind(kind), _reason(reason) {}

JsonError JsonError::AtPosition(Kind kind, std::string_view text, std::size_t position,
                                std::string_view message) {
    JsonError error(kind, message);
    error._position = std::min(position, text.size());
    std::string_view before = text.substr(0, error._position);
    error._line = static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n')) + 1;
    std::size_t lineStart = before.rfind('\n');
    error._column = error._position - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
    error.Compose();
    return error;
}

JsonError JsonError::Data(std::string_view message) {
    JsonError error(Kind::Data, message);
    error.Compose();
    return error;
}

// The innermost name arrives first: "amount", then index 2, then "rewards" grow into
// "rewards[2].amount". A name such as "a.b" is put in brackets and quotes so its dot does not look
// like a step.
void JsonError::PrependMember(std::string_view name) {
    bool plain = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
    std::string segment = plain ? std::string(name) : "[\"" + std::string(name) + "\"]";
    bool dot = !_path.empty() && _path.front() != '[';
    _path = segment + (dot ? "." : "") + _path;
    Compose();
}

void JsonError::PrependIndex(std::size_t index) {
    _path = "[" + std::to_string(index) + "]" + (_path.empty() || _path.front() == '[' ? "" : ".") + _path;
    Compose();
}

// Must run after every change to the path. It replaces the string behind what(), so a pointer
// taken earlier must not be kept.
void JsonError::Compose() {
    switch (_kind) {
        case Kind::Syntax:
        case Kind::Depth:
            _what = std::string(_kind == Kind::Syntax ? "JSON syntax error" : "JSON too deep") + " at line " +
                    std::to_string(_line) + ", column " + std::to_string(_column) + " (byte " +
                    std::to_string(_position) + "): " + _reason;
            break;
        case Kind::Data:
            _what = "JSON data error" + (_path.empty() ? std::string() : " at " + _path) + ": " + _reason;
            break;
    }
}

}  // namespace engine
