#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Shapes.h"

namespace engine::render {
namespace {

int Alpha(const Texture& texture, int x, int y) {
    const SDL_Surface* s = texture.Surface();
    return static_cast<const Uint8*>(s->pixels)[y * s->pitch + x * 4 + 3];
}

TEST(ShapesTest, OneSizeIsPaintedOnceAndSharedWhileHeld) {
    auto first = Shapes::RoundedRect(80, 40, 12);
    auto again = Shapes::RoundedRect(80, 40, 12);
    EXPECT_EQ(first->Resolve({}).first, again->Resolve({}).first);
    EXPECT_NE(first->Resolve({}).first, Shapes::RoundedRect(80, 40, 10)->Resolve({}).first);
    EXPECT_NE(Shapes::Circle(40)->Resolve({}).first, Shapes::Ring(40, 6)->Resolve({}).first);
    // Nothing keeps a shape alive once its sprites are gone: the next one is painted afresh.
    const std::weak_ptr<Texture> held = first->Resolve({}).first;
    first.reset();
    again.reset();
    EXPECT_TRUE(held.expired());
}

TEST(ShapesTest, AShapeIsPaintedOnlyWhenFirstDrawn) {
    int painted = 0;
    const Sprite lazy("lazy", Sprite::Painter([&] {
                          ++painted;
                          return std::make_shared<Texture>(30, 20, "lazy");
                      }),
                      Vector2{30, 20}, SpriteBorder{4, 4, 4, 4});
    EXPECT_EQ(painted, 0);
    EXPECT_EQ(lazy.Size().x, 30);
    EXPECT_EQ(lazy.BorderAt({}).left, 4);
    const auto texture = lazy.Resolve({}).first;
    EXPECT_EQ(lazy.Resolve({}).first, texture);
    EXPECT_EQ(painted, 1);
    EXPECT_EQ(texture->Height(), 20);

    // A shape made for a popup that never opens leaves no texture behind.
    std::weak_ptr<Texture> drawn;
    {
        const auto unseen = Shapes::RoundedRect(64, 64, 20);
        EXPECT_EQ(unseen->Size().x, 64);
        drawn = Shapes::RoundedRect(64, 64, 20)->Resolve({}).first;
        EXPECT_TRUE(drawn.expired());  // the drawn sprite is gone and the unseen one never painted
        EXPECT_EQ(unseen->Resolve({}).first->Width(), 64);
    }
}

TEST(ShapesTest, CoverageFollowsTheEdgeOnEverySide) {
    struct Row {
        const char* name;
        std::shared_ptr<Sprite> sprite;
        // A point inside and one outside the edge, in texture pixels, checked in all four quarters.
        int insideX, insideY, outsideX, outsideY;
    };
    const Row rows[] = {
        {"rounded rectangle 80x40 r12", Shapes::RoundedRect(80, 40, 12), 12, 2, 1, 1},
        {"circle 41", Shapes::Circle(41), 20, 1, 3, 3},
        {"ring 40 thick 6", Shapes::Ring(40, 6), 20, 2, 20, 12},
    };
    for (const Row& row : rows) {
        const Texture& t = *row.sprite->Resolve({}).first;
        const int w = t.Width() - 1, h = t.Height() - 1;
        for (const auto& [x, y] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}}) {
            auto at = [&](int px, int py) { return Alpha(t, x ? w - px : px, y ? h - py : py); };
            EXPECT_EQ(at(row.insideX, row.insideY), 255) << row.name << " inside, quarter " << x << y;
            EXPECT_EQ(at(row.outsideX, row.outsideY), 0) << row.name << " outside, quarter " << x << y;
        }
    }
    // Square corners are whole; a disc's top pixel is covered in part (anti-aliased).
    const auto square = Shapes::RoundedRect(20, 20, 0);
    EXPECT_EQ(Alpha(*square->Resolve({}).first, 0, 0), 255);
    const auto disc = Shapes::Circle(20);
    const int edge = Alpha(*disc->Resolve({}).first, 10, 0);
    EXPECT_GT(edge, 100);
    EXPECT_LT(edge, 255);
}

}  // namespace
}  // namespace engine::render
