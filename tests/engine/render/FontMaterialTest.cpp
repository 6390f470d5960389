/*
 * Writes a font material to JSON and reads it back, then feeds the reader partial and malformed
 * text. Members left out keep the values of a fresh material, while a bad one raises a JsonError
 * whose path names it.
 */
#include <gtest/gtest.h>

#include "engine/json/Json.h"
#include "engine/render/FontMaterial.h"

using namespace engine;
using render::FontMaterial;

TEST(FontMaterialTest, RoundTripsThroughJsonAndKeepsDefaultsForMissingMembers) {
    FontMaterial logo;
    logo.name = "Logo";
    logo.faceDilate = 0.05f;
    logo.outlineWidth = 0.25f;
    logo.outlineColor = Color::White();
    logo.underlay = true;
    logo.underlayColor = Color::FromBytes(0, 0, 0, 160);
    logo.underlayOffset = {0.08f, -0.08f};
    logo.underlaySoftness = 0.4f;
    const std::string text = Json::Write(logo);
    EXPECT_EQ(Json::Read<FontMaterial>(text), logo);
    // Alpha comes last in the hex form, and 160 is A0.
    EXPECT_NE(text.find("\"underlayColor\":\"#000000A0\""), std::string::npos) << text;

    const FontMaterial partial = Json::Read<FontMaterial>(R"({"outlineWidth": 0.3, "underlay": true})");
    EXPECT_FLOAT_EQ(partial.outlineWidth, 0.3f);
    EXPECT_TRUE(partial.underlay);
    EXPECT_EQ(partial.name, "Default");
    EXPECT_EQ(partial.outlineColor, Color::Black());
    // An outline of 0.3 with the underlay on counts as having looks; a default material has none.
    EXPECT_TRUE(partial.HasLooks());
    EXPECT_FALSE(FontMaterial{}.HasLooks());
}

TEST(FontMaterialTest, BadMembersNameThemselves) {
    struct Row {
        const char* name;
        const char* json;
        const char* path;
    };
    // Each row breaks a single member, so the path in the error can only come from that one.
    const Row rows[] = {
        {"colour that does not parse", R"({"outlineColor": "#GG0000"})", "outlineColor"},
        {"colour of the wrong type", R"({"underlayColor": 3})", "underlayColor"},
        {"offset with one number", R"({"underlayOffset": [1]})", "underlayOffset"},
        {"width as text", R"({"outlineWidth": "wide"})", "outlineWidth"},
    };
    for (const Row& row : rows) {
        try {
            Json::Read<FontMaterial>(row.json);
            // Without this a row that reads without an error would pass unnoticed, since the check
            // sits in the catch block.
            ADD_FAILURE() << row.name << ": no error";
        } catch (const JsonError& error) {
            EXPECT_EQ(error.Path(), row.path) << row.name << ": " << error.what();
        }
    }
}
