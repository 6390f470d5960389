/*
 * Runs a table of colour texts through the parser, good and bad, and checks the hex form written
 * back.
 */
#include <gtest/gtest.h>

#include "engine/render/HtmlColor.h"

using engine::Color;
using engine::render::HtmlColor;

TEST(HtmlColorTest, ParsesHexFormsAndNamesAndRejectsTheRest) {
    struct Row {
        const char* text;
        bool ok;
        Color expected;
    };
    // Short forms double each digit, so F is FF, or 1. A fourth or eighth digit group is alpha: 80
    // is 128. Names ignore case and must match whole, so "reddish" fails.
    const Row rows[] = {
        {"#F00", true, {1, 0, 0, 1}},
        {"#0000", true, {0, 0, 0, 0}},
        {"#00FF0080", true, Color::FromBytes(0, 255, 0, 128)},
        {"#336699", true, Color::FromBytes(0x33, 0x66, 0x99)},
        {"red", true, {1, 0, 0, 1}},
        {"White", true, {1, 1, 1, 1}},
        {"#12345", false, {}},
        {"#GG0000", false, {}},
        {"", false, {}},
        {"reddish", false, {}},
    };
    for (const Row& row : rows) {
        // Starts at a grey that no good row expects, so a failed parse that wrote to it would
        // show.
        Color out{0.5f, 0.5f, 0.5f, 0.5f};
        EXPECT_EQ(HtmlColor::TryParse(row.text, out), row.ok) << row.text;
        if (row.ok) {
            EXPECT_EQ(out, row.expected) << row.text;
        } else {
            EXPECT_EQ(out, (Color{0.5f, 0.5f, 0.5f, 0.5f})) << "left untouched: " << row.text;
            EXPECT_FALSE(HtmlColor::Parse(row.text).has_value());
        }
    }
    EXPECT_EQ(HtmlColor::ToHex(Color::FromBytes(0x33, 0x66, 0x99, 0x80)), "#33669980");
}
