#pragma once

#include <map>
#include <string>

#include "engine/render/FontMaterial.h"

namespace framework {

// One entry of the shared font table: a font family and its named looks ("Default" expected).
struct TextMeshProFontData {
    // A family of the FontLibrary.
    std::string font;
    std::map<std::string, engine::render::FontMaterial> materials;
};

}  // namespace framework
