/*
 * Text is composed into a texture of its own, called a run, and these tests check the look of a
 * label from that texture's pixels. The renderer installed here is a null one, used for its draw
 * counts, so no window is needed. A test makes a text, changes its look, steps a frame through
 * Draw and then measures how much ink there is, where it lies and what colour it has. Comparing
 * two such measurements shows the effect of an outline, a shadow or a slant without relying on
 * exact glyph shapes.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>

#include "UiFixture.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace engine::ui;
using uitest::UiFixture;

namespace {

// What a composed run holds: how much ink, where its middle is, and its average colour.
struct Ink {
    double amount = 0;  // sum of alpha, in pixels
    Vector2 centre;     // alpha-weighted, run pixels (y down)
    Color average;      // alpha-weighted
};

// Rows from..to (all by default); only pixels whose red byte passes `keep` count.
Ink Measure(const render::Texture& texture, int fromRow = 0, int toRow = -1,
            const std::function<bool(Uint8)>& keep = nullptr) {
    const SDL_Surface* s = texture.Surface();
    // The end row is exclusive, and a negative one stands for the full height.
    if (toRow < 0) toRow = s->h;
    Ink ink;
    double x = 0, y = 0, r = 0, g = 0, b = 0;
    for (int row = fromRow; row < toRow; ++row) {
        const auto* p = static_cast<const Uint8*>(s->pixels) + row * s->pitch;
        for (int col = 0; col < s->w; ++col, p += 4) {
            // A pixel that is filtered out adds to neither the amount nor the sums, so the centre
            // and average describe the kept pixels alone.
            if (keep && !keep(p[0])) continue;
            // A half-covered edge pixel counts as half a pixel of ink, and a fully transparent one
            // adds nothing whatever its colour bytes hold.
            const double a = p[3] / 255.0;
            ink.amount += a;
            x += a * col;
            y += a * row;
            r += a * p[0] / 255;
            g += a * p[1] / 255;
            b += a * p[2] / 255;
        }
    }
    // Without any ink the centre and average keep their initial values, which avoids a division by
    // zero.
    if (ink.amount > 0) {
        ink.centre = {static_cast<float>(x / ink.amount), static_cast<float>(y / ink.amount)};
        ink.average = {static_cast<float>(r / ink.amount), static_cast<float>(g / ink.amount),
                       static_cast<float>(b / ink.amount), 1};
    }
    return ink;
}

class TextDrawingTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        auto null = std::make_unique<render::NullRenderer>(1080, 1920);
        // The plain pointer is taken before ownership moves to the render system. It stays valid
        // only while that renderer is installed.
        renderer = null.get();
        render::RenderSystem::Current().SetRenderer(std::move(null));
    }

    // White text on its own gives an average of 1 in each channel, so any tint measured later
    // comes from the look under test.
    Text* MakeText(const std::string& value, float size = 60) {
        GameObject* o = Box("Text", canvasObject, {100, 100, 600, 200});
        auto* text = o->AddComponent<Text>();
        text->SetFontSize(size);
        text->SetText(value);
        text->SetColor(Color::White());
        return text;
    }

    // One frame, and the run the text drew with.
    const render::Texture& Draw(Text& text) {
        // Stepping a frame brings the run up to date with the setters called before. The returned
        // reference is to the text's current run, which a later change may rewrite or replace, so
        // measure it before drawing again.
        engine->StepFrames(1);
        EXPECT_NE(text.RunTexture(), nullptr);
        return *text.RunTexture();
    }

    render::NullRenderer* renderer = nullptr;
};

}  // namespace

TEST_F(TextDrawingTest, ALabelIsOneDrawComposedOnceUntilItsLookChanges) {
    Text* text = MakeText("Quadrelle");
    engine->StepFrames(1);
    // Nine letters, yet a single draw call, because the whole label is one texture.
    EXPECT_EQ(renderer->Stats().frameDrawCalls, 1);
    const auto run = text->RunTexture();
    ASSERT_NE(run, nullptr);
    // The version reveals a recomposition that reuses the same texture, which comparing pointers
    // alone would miss.
    const unsigned version = run->Version();

    // Moving the text or fading its group draws the same pixels again.
    text->Transform().SetAnchoredPosition({300, 400});
    engine->StepFrames(2);
    EXPECT_EQ(text->RunTexture(), run);
    EXPECT_EQ(run->Version(), version);

    struct Row {
        const char* name;
        std::function<void()> change;
    };
    // The changes build up on the same text, so each row must differ from the state the earlier
    // rows left behind. The size, for instance, goes from 60 to 61.
    const Row rows[] = {
        {"text", [&] { text->SetText("Quadrellf"); }},
        {"colour",
         [&] {
             text->SetColor({1, 0, 0, 1});
         }},
        {"size", [&] { text->SetFontSize(61); }},
        {"style", [&] { text->SetStyle(FontStyle::Underline); }},
        {"gradient",
         [&] {
             text->SetVertexGradientEnabled(true);
             text->SetColorGradient(VertexGradient::Vertical(Color::White(), Color::Black()));
         }},
        {"material",
         [&] {
             // This edits a copy, and the text sees the new width only once the material is set
             // again.
             auto material = text->Material();
             material.outlineWidth = 0.3f;
             text->SetMaterial(material);
         }},
    };
    for (const Row& row : rows) {
        const auto before = text->RunTexture();
        const unsigned beforeVersion = before->Version();
        row.change();
        engine->StepFrames(1);
        // Either a different texture or a new version of the same one counts as recomposed.
        EXPECT_TRUE(text->RunTexture() != before || before->Version() != beforeVersion) << row.name;
    }
}

TEST_F(TextDrawingTest, ColourTagsReplaceTheColourAndGradientsRunTopToBottom) {
    Text* text = MakeText("<color=#FF0000>H</color>H");
    text->SetColor(Color::Black());
    const render::Texture& run = Draw(*text);
    // Both letters are an H of the same width, so the middle of the run falls between them.
    const int half = run.Width() / 2;
    // Left half: the tagged H in red, though the text is black; right half black.
    double redLeft = 0, redRight = 0;
    const SDL_Surface* s = run.Surface();
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            // Red is weighted by alpha, so black ink and empty pixels both add zero and only
            // visible red counts.
            const double red = row[x * 4 + 3] / 255.0 * row[x * 4] / 255.0;
            (x < half ? redLeft : redRight) += red;
        }
    }
    EXPECT_GT(redLeft, 50);
    EXPECT_LT(redRight, 1);

    text->SetText("HHHH");
    text->SetColor(Color::White());
    text->SetVertexGradientEnabled(true);
    auto preset = std::make_shared<ColorGradientPreset>();
    // The first two colours are the top corners, blue, and the last two the bottom corners,
    // yellow. Yellow has full red and no blue, so comparing those two channels tells the ends
    // apart.
    preset->colors = {{0, 0, 1, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}, {1, 1, 0, 1}};
    preset->colorMode = ColorMode::VerticalGradient;
    text->SetGradientPreset(preset);
    const render::Texture& graded = Draw(*text);
    const Ink top = Measure(graded, 0, graded.Height() / 2);
    const Ink bottom = Measure(graded, graded.Height() / 2);
    // Each half still contains part of the blend, so the check asks for a clear margin and not for
    // pure colours.
    EXPECT_GT(top.average.b, top.average.r + 0.2f);
    EXPECT_GT(bottom.average.r, bottom.average.b + 0.2f);

    // The shared preset's mode changes every text that uses it.
    preset->colorMode = ColorMode::Single;
    // No setter is called on the text after the preset changes, so the draw itself has to notice
    // the new mode.
    const render::Texture& single = Draw(*text);
    // The lower half was mostly yellow before. In single mode the first colour, blue, fills it
    // too.
    EXPECT_GT(Measure(single, single.Height() / 2).average.b, 0.95f);
}

TEST_F(TextDrawingTest, OutlineGrowsTheInkAndUnderlayFallsBelowRight) {
    Text* text = MakeText("Word", 80);
    // The measurement is a plain value, so it remains usable after the run is composed again.
    const Ink plain = Measure(Draw(*text));

    render::FontMaterial outlined;
    outlined.outlineWidth = 0.5f;
    outlined.outlineColor = {1, 0, 0, 1};
    text->SetMaterial(outlined);
    const Ink withOutline = Measure(Draw(*text));
    EXPECT_GT(withOutline.amount, plain.amount * 1.2);
    // The rim is red, the face stays white: green falls, red does not.
    EXPECT_GT(withOutline.average.r, 0.95f);
    // White and red both have full red, so the rim can only show as a drop in green, from 1
    // towards 0.
    EXPECT_LT(withOutline.average.g, 0.9f);

    render::FontMaterial shadowed;
    shadowed.underlay = true;
    shadowed.underlayColor = {0, 0, 0, 1};
    // The offset has y pointing up, so -1 moves the shadow down, which is a larger row number in
    // the run.
    shadowed.underlayOffset = {1, -1};
    shadowed.underlaySoftness = 0.2f;
    text->SetMaterial(shadowed);
    const render::Texture& run = Draw(*text);
    const Ink withShadow = Measure(run);
    EXPECT_GT(withShadow.amount, plain.amount * 1.3);
    // The dark ink lies right of and below the white face.
    const Ink face = Measure(run, 0, -1, [](Uint8 red) { return red > 200; });
    const Ink shadow = Measure(run, 0, -1, [](Uint8 red) { return red < 50; });
    EXPECT_GT(shadow.centre.x, face.centre.x + 2);
    EXPECT_GT(shadow.centre.y, face.centre.y + 2);
}

TEST_F(TextDrawingTest, ItalicSlantsTheGlyphsRight) {
    Text* upright = MakeText("l", 120);
    const render::Texture& run = Draw(*upright);
    // The lean is how far the ink's centre in the upper half lies to the right of that in the
    // lower half: near 0 for an upright l, positive when it slants right.
    const float uprightLean =
        Measure(run, 0, run.Height() / 2).centre.x - Measure(run, run.Height() / 2).centre.x;
    upright->SetStyle(FontStyle::Italic);
    const render::Texture& slanted = Draw(*upright);
    const float italicLean =
        Measure(slanted, 0, slanted.Height() / 2).centre.x - Measure(slanted, slanted.Height() / 2).centre.x;
    EXPECT_NEAR(uprightLean, 0, 1);
    EXPECT_GT(italicLean, 5);
    // Italic keeps the layout: the same advance.
    upright->SetText("lll");
    // No frame is stepped between the setters and these reads, so the text info has to follow the
    // new text and style by itself.
    const float italicWidth = upright->GetTextInfo().lines[0].width;
    upright->SetStyle(FontStyle::Normal);
    EXPECT_FLOAT_EQ(upright->GetTextInfo().lines[0].width, italicWidth);
}

TEST_F(TextDrawingTest, NamedMaterialsAreCopiedIntoEachText) {
    render::FontMaterial glow;
    glow.name = "Glow";
    glow.outlineWidth = 0.25f;
    glow.underlay = true;
    render::FontLibrary::Current().RegisterMaterial(glow);
    Text* a = MakeText("a");
    Text* b = MakeText("b");
    EXPECT_TRUE(a->SetMaterialByName("Glow"));
    EXPECT_TRUE(b->SetMaterialByName("Glow"));
    EXPECT_EQ(a->Material(), glow);
    // The change goes through a copy and back into one text. The other text and the library's
    // entry must both keep 0.25, which shows that none of them share a material.
    auto own = a->Material();
    own.outlineWidth = 0.5f;
    a->SetMaterial(own);
    EXPECT_FLOAT_EQ(b->Material().outlineWidth, 0.25f);
    EXPECT_FLOAT_EQ(render::FontLibrary::Current().FindMaterial("Glow")->outlineWidth, 0.25f);
    // An unknown name keeps what the text had.
    EXPECT_FALSE(a->SetMaterialByName("Missing"));
    EXPECT_FLOAT_EQ(a->Material().outlineWidth, 0.5f);
    // This name is known without being registered here, and it clears the outline and underlay
    // that the text had.
    EXPECT_TRUE(a->SetMaterialByName("Default"));
    EXPECT_FALSE(a->Material().HasLooks());
}
