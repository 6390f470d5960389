/*
 * A half-transparent sliced panel is drawn over black into an off-screen image, and the pixels
 * along its middle row and column must all match. Slices that overlap would blend twice and show
 * as a lighter line, and a gap would show as a darker one. Each round sets up one panel, draws a
 * frame, reads the captured pixels and removes the panel again.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "UiFixture.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Shapes.h"

using namespace engine;
using namespace engine::ui;
using uitest::UiFixture;

namespace {

struct Rgba {
    int r, g, b, a;
};

class SlicedDrawingTest : public UiFixture {
protected:
    static constexpr int Width = 400, Height = 200;

    // The screen has the same size as the image, so at scale 1 a canvas unit is one pixel, and the
    // black background makes half-transparent white come out at 128.
    void SetUp() override {
        UiFixture::SetUp();
        render::Screen::SetSize(Width, Height);
        render::RenderSystem::Current().SetClearColor(Color::Black());
    }
    // The fixture owns the last captured surface, and Draw releases the previous one before each
    // new capture.
    ~SlicedDrawingTest() override {
        if (_shot) SDL_FreeSurface(_shot);
    }

    // Draws one frame off screen and keeps its pixels.
    void Draw() {
        if (_shot) SDL_FreeSurface(_shot);
        auto renderer = render::SdlRenderer::CreateOffscreen(Width, Height);
        ASSERT_TRUE(renderer);
        Refresh();
        render::RenderSystem::Current().DrawFrame(*renderer);
        _shot = renderer->Capture();
        ASSERT_NE(_shot, nullptr);
    }
    // x right, y down from the top-left, as the image stores it.
    Rgba At(int x, int y) const {
        // Four bytes per pixel in the order red, green, blue, alpha. Rows are stepped by the
        // pitch, which is in bytes and may exceed width x 4.
        const auto* p = static_cast<const Uint8*>(_shot->pixels) + y * _shot->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }

private:
    SDL_Surface* _shot = nullptr;
};

// Alpha is not compared.
bool Close(Rgba a, Rgba b, int tolerance = 2) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

std::string Text(Rgba c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

TEST_F(SlicedDrawingTest, ATranslucentSlicedImageIsEvenAcrossItsSlices) {
    struct Row {
        const char* name;
        Rect rect;
        float scale;
    };
    const Row rows[] = {
        {"whole pixels", {40, 40, 300, 120}, 1},
        {"half-pixel edges", {40.5f, 40.5f, 300.25f, 120.5f}, 1},
        {"a scaled canvas", {30, 30, 230, 90}, 1.37f},
    };
    // Slices around a wide middle, and around the two-pixel middle the game's panels use.
    for (const auto& sprite : {render::Shapes::RoundedRect(96, 96, 24), render::Shapes::RoundedRect(50, 50, 24)})
    for (const Row& row : rows) {
        SCOPED_TRACE(sprite->Name());
        canvas->SetScaleFactor(row.scale);
        Image* image = ImageBox("Panel", canvasObject, row.rect);
        image->SetSprite(sprite);
        image->SetType(ImageType::Sliced);
        image->SetColor({1, 1, 1, 0.5f});
        Draw();
        // Along the middle row and the middle column, away from the rounded corners.
        const int y = Height - static_cast<int>((row.rect.y + row.rect.height / 2) * row.scale);
        // Three pixels are left out at either end to stay clear of the blended edges. For "whole
        // pixels" the run is x 43 to 337 on row 200 - 100 = 100. For "a scaled canvas" the left
        // edge is 30 x 1.37 = 41.1, so x starts at 44.
        const int x0 = static_cast<int>(row.rect.x * row.scale) + 3;
        const int x1 = static_cast<int>((row.rect.x + row.rect.width) * row.scale) - 3;
        // The middle pixel is checked against the expected grey first, then serves as the
        // reference for all the others, so a small rounding offset shared by the whole panel does
        // not count as a seam.
        const Rgba middle = At((x0 + x1) / 2, y);
        EXPECT_TRUE(Close(middle, {128, 128, 128, 255}, 3)) << row.name << ": middle " << Text(middle);
        for (int x = x0; x <= x1; ++x) {
            EXPECT_TRUE(Close(At(x, y), middle)) << row.name << ": x " << x << " is " << Text(At(x, y));
        }
        const int cx = (x0 + x1) / 2;
        // Canvas y points up and image y down, so the panel's upper edge gives the smaller row:
        // for "whole pixels" 200 - 160 + 3 = 43, down to 157.
        const int top = Height - static_cast<int>((row.rect.y + row.rect.height) * row.scale) + 3;
        const int bottom = Height - static_cast<int>(row.rect.y * row.scale) - 3;
        for (int yy = top; yy <= bottom; ++yy) {
            EXPECT_TRUE(Close(At(cx, yy), middle)) << row.name << ": y " << yy << " is " << Text(At(cx, yy));
        }
        // A panel left behind would show through the next one: half white over 128 gives about
        // 192.
        DestroyImmediate(&image->GetGameObject());
    }
}

}  // namespace
