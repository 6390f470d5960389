#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "engine/loop/Engine.h"
#include "engine/render/FontLibrary.h"

using namespace engine;

namespace {

class GlyphAtlasTest : public ::testing::Test {
protected:
    void SetUp() override {
        _engine = std::make_unique<Engine>();
        font = &render::FontLibrary::Current().Default(false);
        if (!font->IsLoaded()) GTEST_SKIP() << "no default font";
    }

    render::Font* font = nullptr;

private:
    std::unique_ptr<Engine> _engine;
};

// The alpha of a glyph's pixels in its page: what text drawing reads.
long Coverage(const render::Glyph& g) {
    const SDL_Surface* page = g.page->Surface();
    long sum = 0;
    for (int y = 0; y < static_cast<int>(g.source.height); ++y) {
        const auto* row = static_cast<const Uint8*>(page->pixels) +
                          (static_cast<int>(g.source.y) + y) * page->pitch + static_cast<int>(g.source.x) * 4;
        for (int x = 0; x < static_cast<int>(g.source.width); ++x) sum += row[x * 4 + 3];
    }
    return sum;
}

// Auto-sized text asks for many sizes with a few glyphs each: they share pages instead of each
// size holding a page of its own.
TEST_F(GlyphAtlasTest, SizesShareTheFacesPages) {
    std::set<const render::Texture*> pages;
    long pagePixels = 0;
    for (int size = 12; size <= 60; size += 2) {
        for (char32_t c : std::u32string(U"STRAWBERY")) {
            const render::Glyph* g = font->GetGlyph(c, size);
            ASSERT_NE(g, nullptr) << "size " << size;
            if (pages.insert(g->page.get()).second) pagePixels += long{g->page->Width()} * g->page->Height();
        }
    }
    // 25 sizes of 9 letters are some 300,000 pixels of ink.
    EXPECT_LE(pages.size(), 3u);
    EXPECT_LE(pagePixels, 3L * 512 * 512);
}

// Glyphs packed side by side in one page keep their own pixels: a glyph asked for again, after
// others of other sizes were added, is where it was and unchanged.
TEST_F(GlyphAtlasTest, PackedGlyphsDoNotOverlap) {
    struct Seen {
        const render::Glyph* glyph;
        long coverage;
    };
    std::vector<Seen> seen;
    for (int size : {14, 40, 15, 120, 9, 256, 33}) {
        for (char32_t c : std::u32string(U"Wg@")) {
            const render::Glyph* g = font->GetGlyph(c, size);
            ASSERT_NE(g, nullptr);
            ASSERT_GT(g->source.width, 0);
            seen.push_back({g, Coverage(*g)});
        }
    }
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(Coverage(*seen[i].glyph), seen[i].coverage) << "glyph " << i;
        for (std::size_t j = i + 1; j < seen.size(); ++j) {
            const render::Glyph& a = *seen[i].glyph;
            const render::Glyph& b = *seen[j].glyph;
            if (a.page != b.page) continue;
            const bool apart = a.source.x + a.source.width <= b.source.x || b.source.x + b.source.width <= a.source.x ||
                               a.source.y + a.source.height <= b.source.y || b.source.y + b.source.height <= a.source.y;
            EXPECT_TRUE(apart) << "glyphs " << i << " and " << j << " overlap";
        }
    }
}

// Every size and style rasters through one open font switched between them: each glyph must come
// out as a face that only ever rastered that one glyph draws it.
TEST_F(GlyphAtlasTest, SwitchingSizeAndStyleDrawsWhatAFreshFaceDraws) {
    struct Ask {
        char32_t c;
        int size;
        bool italic;
    };
    const Ask asks[] = {{U'W', 40, false}, {U'W', 12, false}, {U'g', 40, true}, {U'W', 40, true},
                        {U'g', 12, false}, {U'@', 96, false}, {U'g', 40, false}, {U'@', 12, true}};
    for (const Ask& ask : asks) {
        SCOPED_TRACE(std::to_string(ask.size) + (ask.italic ? " italic " : " ") + static_cast<char>(ask.c));
        const render::Glyph* shared = font->GetGlyph(ask.c, ask.size, ask.italic);
        render::Font fresh("fresh", font->Path());
        const render::Glyph* alone = fresh.GetGlyph(ask.c, ask.size, ask.italic);
        ASSERT_NE(shared, nullptr);
        ASSERT_NE(alone, nullptr);
        EXPECT_EQ(shared->source.width, alone->source.width);
        EXPECT_EQ(shared->source.height, alone->source.height);
        EXPECT_EQ(shared->left, alone->left);
        EXPECT_EQ(shared->top, alone->top);
        EXPECT_EQ(Coverage(*shared), Coverage(*alone));
    }
}

}  // namespace
