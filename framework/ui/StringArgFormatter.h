#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "engine/util/Format.h"

namespace framework {

// Composite formatting ("{0} of {1}") for texts built from remote templates.
class StringArgFormatter {
public:
    // Empty text comes back as it is, without reading args. An item naming a missing argument
    // raises engine::FormatError.
    std::string GetText(std::string_view text, std::span<const engine::FormatArg> args) const;

    template <typename... Args>
    std::string GetText(std::string_view text, const Args&... args) const {
        const std::array<engine::FormatArg, sizeof...(Args)> list{engine::FormatArg(args)...};
        return GetText(text, std::span<const engine::FormatArg>(list));
    }
};

}  // namespace framework
