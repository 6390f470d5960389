#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/SdlRenderer.h"

using namespace engine;
using namespace engine::render;

namespace {

class SdlRendererTest : public ::testing::Test {
protected:
    void SetUp() override { renderer = SdlRenderer::CreateOffscreen(64, 32); }

    // RGBA of the captured frame at (x, y), y from the top.
    SDL_Color At(int x, int y) {
        SDL_Surface* shot = renderer->Capture();
        const auto* p = static_cast<const Uint8*>(shot->pixels) + y * shot->pitch + x * 4;
        const SDL_Color c{p[0], p[1], p[2], p[3]};
        SDL_FreeSurface(shot);
        return c;
    }

    static std::shared_ptr<Texture> White(int width, int height) {
        auto texture = std::make_shared<Texture>(width, height);
        SDL_FillRect(texture->Surface(), nullptr, 0xFFFFFFFF);
        texture->MarkChanged();
        return texture;
    }

    std::unique_ptr<SdlRenderer> renderer;
};

}  // namespace

TEST_F(SdlRendererTest, FillsMeetWithoutGapsOrOverlapsAndKeepInsideTheClip) {
    renderer->BeginFrame(Color::Black());
    // Two half-transparent fills sharing a fractional edge: every pixel is blended exactly once.
    renderer->DrawRect(nullptr, {}, {0, 0, 10.5f, 32}, {1, 1, 1, 0.5f});
    renderer->DrawRect(nullptr, {}, {10.5f, 0, 9.5f, 32}, {1, 1, 1, 0.5f});
    for (int x = 0; x < 20; ++x) EXPECT_NEAR(At(x, 5).r, 128, 1) << "x " << x;
    EXPECT_EQ(At(20, 5).r, 0);

    // A fill drawn after a texture covers it.
    renderer->DrawRect(White(4, 4), {0, 0, 4, 4}, {40, 20, 4, 4}, Color::White());
    renderer->DrawRect(nullptr, {}, {40, 20, 4, 4}, {0, 0, 1, 1});
    EXPECT_EQ(At(41, 10).r, 0);
    EXPECT_EQ(At(41, 10).b, 255);

    // The clip is y up like everything else: the lower half of the frame.
    renderer->SetClip(Rect{0, 0, 64, 16});
    renderer->DrawRect(nullptr, {}, {30, 0, 20, 32}, {0, 1, 0, 1});
    renderer->SetClip(std::nullopt);
    EXPECT_EQ(At(40, 25).g, 255);  // lower half, from the top
    EXPECT_EQ(At(40, 5).g, 0);
}

TEST_F(SdlRendererTest, TintedCopiesDrawAsModulatedTexturesDo) {
    // A small texture gets a tinted copy; one over the size limit is modulated by SDL.
    const auto small = White(8, 8);
    const auto large = White(SdlRenderer::MaxTintedPixels / 64 + 1, 64);
    ASSERT_GT(large->Width() * large->Height(), SdlRenderer::MaxTintedPixels);
    const Color tint{1, 0.5f, 0, 0.5f};
    renderer->BeginFrame(Color::Black());
    renderer->DrawRect(small, {0, 0, 8, 8}, {0, 0, 8, 8}, tint);
    renderer->DrawRect(large, {0, 0, 8, 8}, {16, 0, 8, 8}, tint);
    const SDL_Color copied = At(4, 28), modulated = At(20, 28);
    EXPECT_NEAR(copied.r, 128, 2);
    EXPECT_NEAR(copied.g, 64, 2);
    EXPECT_EQ(copied.b, 0);
    EXPECT_NEAR(copied.r, modulated.r, 2);
    EXPECT_NEAR(copied.g, modulated.g, 2);

    // A new tint of the same texture is a new copy, and the old one still draws.
    renderer->DrawRect(small, {0, 0, 8, 8}, {32, 0, 8, 8}, {0, 0, 1, 1});
    renderer->DrawRect(small, {0, 0, 8, 8}, {48, 0, 8, 8}, tint);
    EXPECT_EQ(At(36, 28).b, 255);
    EXPECT_NEAR(At(52, 28).r, 128, 2);
}

TEST_F(SdlRendererTest, TintedCopiesLastOnlyWhileFramesDrawThem) {
    const auto small = White(8, 8);
    const auto plain = White(8, 8);
    // A colour tween: a new tint every frame, then it rests on the last one.
    for (int step = 0; step <= 20; ++step) {
        renderer->BeginFrame(Color::Black());
        renderer->DrawRect(small, {0, 0, 8, 8}, {0, 0, 8, 8}, {step / 20.0f, 0, 0, 1});
        if (step == 0) renderer->DrawRect(plain, {0, 0, 8, 8}, {16, 0, 8, 8}, Color::White());
        renderer->EndFrame();
        EXPECT_EQ(renderer->TextureCopies(), 2u) << "step " << step << ": this frame's tint and the plain copy";
    }
    EXPECT_EQ(At(4, 28).r, 255);
    renderer->BeginFrame(Color::Black());
    renderer->EndFrame();
    EXPECT_EQ(renderer->TextureCopies(), 1u) << "a frame without the tint drops it; an untinted copy stays";
}

TEST_F(SdlRendererTest, ATargetWithinRoundingOfTheSourceSizeIsCopiedPixelForPixel) {
    // Stripes one pixel wide: any resampling would blur them to grey.
    auto stripes = std::make_shared<Texture>(8, 8);
    SDL_Surface* s = stripes->Surface();
    for (int y = 0; y < 8; ++y) {
        auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < 8; ++x) {
            const Uint8 v = x % 2 ? 255 : 0;
            row[x * 4] = row[x * 4 + 1] = row[x * 4 + 2] = v;
            row[x * 4 + 3] = 255;
        }
    }
    stripes->MarkChanged();
    renderer->BeginFrame(Color::Black());
    renderer->DrawRect(stripes, {0, 0, 8, 8}, {10.4999f, 3.5001f, 8.0002f, 7.9998f}, Color::White());
    for (int x = 10; x < 18; ++x) EXPECT_EQ(At(x, 24).r, (x - 10) % 2 ? 255 : 0) << "x " << x;
}
