#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Color.h"

namespace engine::render {

// HTML-style colour strings: #RGB, #RGBA, #RRGGBB, #RRGGBBAA and the common colour names.
class HtmlColor {
public:
    // False (and out untouched) when the text is not a colour.
    static bool TryParse(std::string_view text, Color& out);
    static std::optional<Color> Parse(std::string_view text);
    // #RRGGBBAA, upper case.
    static std::string ToHex(Color color);
};

}  // namespace engine::render
