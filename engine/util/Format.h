#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "engine/util/DateTime.h"
#include "engine/util/FormatError.h"
#include "engine/util/TimeSpan.h"

namespace engine {

// One argument of Format. It may refer to the caller's text, so it lives only for the call.
class FormatArg {
public:
    template <std::integral T>
    FormatArg(T value) {
        if constexpr (std::is_signed_v<T>)
            _value = static_cast<std::int64_t>(value);
        else
            _value = static_cast<std::uint64_t>(value);
    }
    FormatArg(bool value) : _value(value) {}
    FormatArg(char value) : _value(value) {}
    FormatArg(float value) : _value(value) {}
    FormatArg(double value) : _value(value) {}
    FormatArg(const char* text) : _value(std::string_view(text)) {}
    FormatArg(std::string_view text) : _value(text) {}
    FormatArg(const std::string& text) : _value(std::string_view(text)) {}
    FormatArg(DateTime value) : _value(value) {}
    FormatArg(TimeSpan value) : _value(value) {}

    // The text of the value under a format: numbers as NumberFormat, dates as DateTimeFormat
    // patterns (the general text when empty), TimeSpan only in its constant form, text and
    // bool ("True"/"False") ignore the format.
    std::string ToString(std::string_view format = {}) const;

private:
    std::variant<std::int64_t, std::uint64_t, bool, char, float, double, std::string_view, DateTime, TimeSpan>
        _value;
};

// Composite formatting: "{index[,alignment][:format]}" items replaced by the arguments, "{{" and
// "}}" for braces. A positive alignment pads on the left to that width (in UTF-16 units, as the
// texts were measured), a negative one on the right. A malformed item or an index without an
// argument raises FormatError.
std::string FormatList(std::string_view format, std::span<const FormatArg> args);

template <typename... Args>
std::string Format(std::string_view format, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    return FormatList(format, list);
}

}  // namespace engine
