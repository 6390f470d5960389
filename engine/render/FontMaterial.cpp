/*
 * Converts font materials to and from JSON and decides whether a material changes a plain face at
 * all. Reading fills a material that the caller already holds, one member at a time, so absent
 * members keep what was there. Writing puts out the same members under the same names, with
 * colours as hex text, which is a form the reading side accepts.
 */
#include "engine/render/FontMaterial.h"

#include "engine/json/Reader.h"
#include "engine/json/Writer.h"
#include "engine/render/HtmlColor.h"

namespace engine::render {
namespace {

// The string test comes first, so get_ref runs only on a string; a value of another type and an
// unknown colour end in the same error.
Color ReadColor(const json::Value& value) {
    Color color;
    if (!value.is_string() || !HtmlColor::TryParse(value.get_ref<const std::string&>(), color))
        json::Reader::Fail("a colour such as \"#RRGGBBAA\"", value);
    return color;
}

// Reads the member when present, naming it in any error.
template <typename Read>
void Member(const json::Value& object, const char* name, Read read) {
    const auto found = object.find(name);
    if (found == object.end()) return;
    try {
        read(*found);
    } catch (JsonError& error) {
        // The name goes in front while the error unwinds, so nested readers build the path from
        // the innermost member outwards. Catching by reference keeps the added name in what is
        // rethrown.
        error.PrependMember(name);
        throw;
    }
}

}  // namespace

// A transparent outline or underlay colour counts as no look, while a negative faceDilate counts
// because it thins the face.
bool FontMaterial::HasLooks() const {
    return faceDilate != 0 || (outlineWidth > 0 && outlineColor.a > 0) || (underlay && underlayColor.a > 0);
}

void FontMaterial::ReadJson(const json::Value& value, FontMaterial& into) {
    if (!value.is_object()) json::Reader::Fail("a font material object", value);
    Member(value, "name", [&](const json::Value& v) { into.name = json::Reader::ReadText(v); });
    Member(value, "faceDilate", [&](const json::Value& v) { into.faceDilate = json::Reader::ReadFloat(v); });
    Member(value, "outlineWidth",
           [&](const json::Value& v) { into.outlineWidth = json::Reader::ReadFloat(v); });
    Member(value, "outlineColor", [&](const json::Value& v) { into.outlineColor = ReadColor(v); });
    Member(value, "underlay", [&](const json::Value& v) { into.underlay = json::Reader::ReadBool(v); });
    Member(value, "underlayColor", [&](const json::Value& v) { into.underlayColor = ReadColor(v); });
    Member(value, "underlayOffset", [&](const json::Value& v) {
        // The size is checked before v[0] and v[1] are read, so a shorter or longer array is
        // refused.
        if (!v.is_array() || v.size() != 2) json::Reader::Fail("[x, y]", v);
        into.underlayOffset = {json::Reader::ReadFloat(v[0]), json::Reader::ReadFloat(v[1])};
    });
    Member(value, "underlaySoftness",
           [&](const json::Value& v) { into.underlaySoftness = json::Reader::ReadFloat(v); });
}

json::Value FontMaterial::WriteJson(const FontMaterial& m, json::Style) {
    json::Value out = json::Value::object();
    out["name"] = m.name;
    out["faceDilate"] = json::Writer::Float(m.faceDilate);
    out["outlineWidth"] = json::Writer::Float(m.outlineWidth);
    out["outlineColor"] = HtmlColor::ToHex(m.outlineColor);
    out["underlay"] = m.underlay;
    out["underlayColor"] = HtmlColor::ToHex(m.underlayColor);
    out["underlayOffset"] = {json::Writer::Float(m.underlayOffset.x),
                             json::Writer::Float(m.underlayOffset.y)};
    out["underlaySoftness"] = json::Writer::Float(m.underlaySoftness);
    return out;
}

}  // namespace engine::render
