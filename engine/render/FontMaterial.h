#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/json/Value.h"

namespace engine::render {

// The look of a text beyond its colour: a thicker face, an outline and a soft shadow beneath
// (the underlay). Widths and offsets are in the units of a distance-field font material (about
// 0..1, where 1 is a fifteenth of the font size), so values made for one carry over. Texts keep
// their own copy; named presets live in the FontLibrary.
struct FontMaterial {
    std::string name = "Default";
    float faceDilate = 0;  // grows the face (negative thins it)
    float outlineWidth = 0;
    Color outlineColor = Color::Black();
    bool underlay = false;  // the underlay is drawn only when on
    Color underlayColor{0, 0, 0, 0.5f};
    Vector2 underlayOffset;  // x to the right, y up
    float underlaySoftness = 0;

    // Anything beyond a plain face.
    bool HasLooks() const;
    bool operator==(const FontMaterial&) const = default;

    // One material unit as a share of the font size.
    static constexpr float UnitEm = 1.0f / 15;

    // {"name", "faceDilate", "outlineWidth", "outlineColor", "underlay", "underlayColor",
    // "underlayOffset": [x, y], "underlaySoftness"}, colours as "#RRGGBBAA"; members left out
    // keep their defaults.
    static void ReadJson(const json::Value& value, FontMaterial& into);
    static json::Value WriteJson(const FontMaterial& material, json::Style style);
};

}  // namespace engine::render
