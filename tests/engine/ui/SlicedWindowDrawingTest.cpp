#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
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

// Sliced images through a real window's renderer (SDL's software renderer on a virtual X server,
// GL when SDL_RENDER_DRIVER names it), which draws at fractional positions, unlike the off-screen
// path. Runs where a display is set (ctest gives it an Xvfb of its own); skipped otherwise.
class SlicedWindowDrawingTest : public UiFixture {
protected:
    static constexpr int Width = 400, Height = 200;

    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
        UiFixture::SetUp();
        _renderer = render::SdlRenderer::CreateWindow("sliced", Width, Height);
        if (!_renderer) GTEST_SKIP() << "no window";
        if (_renderer->Width() != Width || _renderer->Height() != Height) GTEST_SKIP() << "window resized";
        render::Screen::SetSize(Width, Height);
        render::RenderSystem::Current().SetClearColor(Color::Black());
    }
    void TearDown() override {
        if (_shot) SDL_FreeSurface(_shot);
        _renderer.reset();
        if (engine) UiFixture::TearDown();
    }

    SDL_Window* Window() const { return _renderer->Window(); }
    void Draw() {
        if (_shot) SDL_FreeSurface(_shot);
        Refresh();
        render::RenderSystem::Current().DrawFrame(*_renderer);
        _shot = _renderer->Capture();
        ASSERT_NE(_shot, nullptr);
    }
    // x right, y down from the top-left.
    Rgba At(int x, int y) const {
        const auto* p = static_cast<const Uint8*>(_shot->pixels) + y * _shot->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }

private:
    std::unique_ptr<render::SdlRenderer> _renderer;
    SDL_Surface* _shot = nullptr;
};

bool Close(Rgba a, Rgba b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

std::string Text(Rgba c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

struct Case {
    const char* name;
    Rect rect;
    float scale;
};

const Case Cases[] = {
    {"whole pixels", {40, 40, 300, 120}, 1},
    {"half-pixel edges", {40.5f, 40.5f, 300.25f, 120.5f}, 1},
    {"a scaled canvas", {30, 30, 230, 90}, 1.37f},
    {"a thin pill", {20.3f, 60.6f, 341.7f, 37.3f}, 1.0f},
    {"a half-size canvas", {61.3f, 81.7f, 600.5f, 201.3f}, 0.5f},
    {"a small odd canvas", {51.1f, 71.9f, 700.3f, 231.7f}, 0.4567f},
    {"a small pill", {51.1f, 171.9f, 700.3f, 91.7f}, 0.4567f},
};

// A virtual X server has no direct rendering, so its GL would draw on the processor: the window
// takes SDL's software renderer, unless a renderer is named.
TEST_F(SlicedWindowDrawingTest, AVirtualServersWindowDrawsInSoftwareUnlessARendererIsNamed) {
    SDL_RendererInfo info;
    ASSERT_EQ(SDL_GetRendererInfo(SDL_GetRenderer(Window()), &info), 0) << SDL_GetError();
    const char* named = std::getenv("SDL_RENDER_DRIVER");
    if (named && *named) {
        EXPECT_EQ(std::string(info.name), named);
    } else {
        EXPECT_EQ(std::string(info.name), "software");
    }
}

TEST_F(SlicedWindowDrawingTest, ATranslucentSlicedImageIsEvenAcrossItsSlices) {
    // Slices around a wide middle, and around the two-pixel middle the game's panels use.
    for (const auto& sprite : {render::Shapes::RoundedRect(96, 96, 24), render::Shapes::RoundedRect(50, 50, 24)})
    for (const Case& c : Cases) {
        SCOPED_TRACE(sprite->Name());
        canvas->SetScaleFactor(c.scale);
        Image* image = ImageBox("Panel", canvasObject, c.rect);
        image->SetSprite(sprite);
        image->SetType(ImageType::Sliced);
        image->SetColor({1, 1, 1, 0.5f});
        Draw();
        const int y = Height - static_cast<int>((c.rect.y + c.rect.height / 2) * c.scale);
        const int x0 = static_cast<int>(c.rect.x * c.scale) + 3;
        const int x1 = static_cast<int>((c.rect.x + c.rect.width) * c.scale) - 3;
        const Rgba middle = At((x0 + x1) / 2, y);
        EXPECT_TRUE(Close(middle, {128, 128, 128, 255}, 3)) << c.name << ": middle " << Text(middle);
        for (int x = x0; x <= x1; ++x) {
            EXPECT_TRUE(Close(At(x, y), middle, 2)) << c.name << ": x " << x << " is " << Text(At(x, y));
        }
        const int cx = (x0 + x1) / 2;
        const int top = Height - static_cast<int>((c.rect.y + c.rect.height) * c.scale) + 3;
        const int bottom = Height - static_cast<int>(c.rect.y * c.scale) - 3;
        for (int yy = top; yy <= bottom; ++yy) {
            EXPECT_TRUE(Close(At(cx, yy), middle, 2)) << c.name << ": y " << yy << " is " << Text(At(cx, yy));
        }
        DestroyImmediate(&image->GetGameObject());
    }
}

// An opaque rounded button on black: along its middle row every pixel up to the rounded end is
// the button's colour, with no darker column where two slices meet.
TEST_F(SlicedWindowDrawingTest, AnOpaqueRoundedButtonHasNoSeamAtItsEnds) {
    for (const auto& sprite : {render::Shapes::RoundedRect(64, 64, 16), render::Shapes::RoundedRect(34, 34, 16)})
    for (const Case& c : Cases) {
        SCOPED_TRACE(sprite->Name());
        canvas->SetScaleFactor(c.scale);
        Image* image = ImageBox("Button", canvasObject, c.rect);
        image->SetSprite(sprite);
        image->SetType(ImageType::Sliced);
        image->SetColor({0.2f, 0.6f, 1.0f, 1});
        Draw();
        const int y = Height - static_cast<int>((c.rect.y + c.rect.height / 2) * c.scale);
        const int x0 = static_cast<int>(std::ceil(c.rect.x * c.scale)) + 1;
        const int x1 = static_cast<int>((c.rect.x + c.rect.width) * c.scale) - 2;
        for (int x = x0; x <= x1; ++x) {
            EXPECT_TRUE(Close(At(x, y), {51, 153, 255, 255}, 3)) << c.name << ": x " << x << " is " << Text(At(x, y));
        }
        DestroyImmediate(&image->GetGameObject());
    }
}

}  // namespace
