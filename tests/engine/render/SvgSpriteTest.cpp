/*
 * Checks that a sprite made from SVG text reports its size without rastering, then rasters on
 * Resolve at a size close to the drawn one and reuses that texture for a nearby size.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"

using namespace engine;

namespace {

std::string Square(int width, int height) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) + "\" height=\"" +
           std::to_string(height) + "\"><rect x=\"0\" y=\"0\" width=\"" + std::to_string(width) +
           "\" height=\"" + std::to_string(height) + "\" fill=\"#ffffff\"/></svg>";
}

// A loaded SVG costs its text until it is drawn: loading a table of icons keeps no pixels.
TEST(SvgSpriteTest, LoadingKeepsTheSizeAndNoPixels) {
    struct Case {
        int width, height;
    };
    for (const Case c : {Case{600, 600}, Case{96, 40}, Case{1, 300}}) {
        const auto sprite = render::Sprite::FromSvg("icon", Square(c.width, c.height));
        ASSERT_TRUE(sprite) << c.width << "x" << c.height;
        EXPECT_EQ(sprite->Size().x, c.width);
        EXPECT_EQ(sprite->Size().y, c.height);
        EXPECT_EQ(sprite->RasterCount(), 0u) << c.width << "x" << c.height;
    }
}

// The drawn size, not the 600 pixels in the text, decides the raster: 100 lies between 6 * 16 = 96
// and 7 * 16 = 112, so the texture is 112 wide.
TEST(SvgSpriteTest, DrawingRastersAtTheDrawnSize) {
    const auto sprite = render::Sprite::FromSvg("icon", Square(600, 600));
    ASSERT_TRUE(sprite);
    const auto [texture, source] = sprite->Resolve({100, 100});
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Width(), 112);  // rounded up to a step of 16
    EXPECT_EQ(source.width, 112);
    EXPECT_EQ(sprite->RasterCount(), 1u);
    // 101 and 99 both round up to 112 as well, so the first texture serves again and the count
    // stays at 1.
    const auto [again, unused] = sprite->Resolve({101, 99});
    EXPECT_EQ(again, texture);
    EXPECT_EQ(sprite->RasterCount(), 1u);
}

TEST(SvgSpriteTest, TextThatIsNoSvgMakesNoSprite) {
    Log::SetQuiet(true);
    // EXPECT rather than ASSERT, so that the log is reset even when this check fails.
    EXPECT_FALSE(render::Sprite::FromSvg("broken", "not an svg at all"));
    Log::ResetForTests();
}

}  // namespace
