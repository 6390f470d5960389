#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/render/Shapes.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace engine::ui;
using uitest::UiFixture;

namespace {

class TextTest : public UiFixture {
protected:
    Text* MakeText(const std::string& value, Vector2 size, float fontSize = 40) {
        GameObject* o = Box("Text", canvasObject, {0, 0, size.x, size.y});
        auto* text = o->AddComponent<Text>();
        text->SetFontSize(fontSize);
        text->SetText(value);
        return text;
    }
};

}  // namespace

TEST_F(TextTest, WrapsAtSpacesWithinTheWidthAndAligns) {
    Text* text = MakeText("one two three four five", {240, 400});
    const TextInfo& info = text->GetTextInfo();
    ASSERT_GE(info.LineCount(), 2);
    for (const LineInfo& line : info.lines) EXPECT_LE(line.width, 240 + 1e-3f);
    // Each line starts with a word, never with the space that broke it.
    for (const LineInfo& line : info.lines) EXPECT_NE(info.characters[line.firstCharacter].character, U' ');
    text->SetWrapping(false);
    EXPECT_EQ(text->GetTextInfo().LineCount(), 1);

    // Nine-way alignment moves the block inside the rectangle.
    text->SetText("x");
    text->SetAlignment(TextAnchor::UpperLeft);
    const CharacterInfo topLeft = text->GetTextInfo().characters[0];
    text->SetAlignment(TextAnchor::LowerRight);
    const CharacterInfo bottomRight = text->GetTextInfo().characters[0];
    EXPECT_NEAR(topLeft.bottomLeft.x, 0, 1e-3f);
    EXPECT_NEAR(topLeft.topRight.y, 400, 1e-3f);
    EXPECT_NEAR(bottomRight.topRight.x, 240, 1e-3f);
    EXPECT_NEAR(bottomRight.bottomLeft.y, 0, 1e-3f);
    // Margins shrink the area.
    text->SetMargins({10, 0, 0, 20});
    EXPECT_NEAR(text->GetTextInfo().characters[0].bottomLeft.y, 20, 1e-3f);
}

TEST_F(TextTest, AutoSizePicksTheLargestSizeThatFitsInTenthSteps) {
    struct Row {
        const char* name;
        const char* text;
        Vector2 box;
    };
    const Row rows[] = {
        {"one long word", "Wonderful", {300, 200}},
        {"a sentence that wraps", "four groups of four words", {400, 160}},
        {"a short word in a tall box", "FIG", {150, 400}},
    };
    for (const Row& row : rows) {
        Text* text = MakeText(row.text, row.box);
        text->SetAutoSize(true);
        text->SetFontSizeRange(10, 120);
        const float chosen = text->ResolvedFontSize();
        EXPECT_LT(chosen, 120) << row.name;
        EXPECT_TRUE(text->GetTextInfo().fits) << row.name;
        // One step larger does not fit.
        text->SetAutoSize(false);
        text->SetFontSize(chosen + 0.1f);
        EXPECT_FALSE(text->GetTextInfo().fits) << row.name << " at " << chosen + 0.1f;
        EXPECT_NEAR(chosen * 10, std::round(chosen * 10), 1e-3f) << row.name;
        DestroyImmediate(&text->GetGameObject());
    }
    // Nothing fits: the minimum is used.
    Text* tiny = MakeText("impossible", {5, 5});
    tiny->SetAutoSize(true);
    tiny->SetFontSizeRange(12, 40);
    EXPECT_FLOAT_EQ(tiny->ResolvedFontSize(), 12);
}

TEST_F(TextTest, RichTextStylesAndReportsTheInlineSpriteRectangle) {
    auto sheet = std::make_shared<render::SpriteAtlas>("icons");
    sheet->Add(std::make_shared<render::Sprite>("coin", render::Shapes::Circle(64)->Resolve({}).first));
    Text* text = MakeText(
        "<color=#FF0000>Red</color> <b>bold</b> <sprite name=coin> <size=20>s</size><br>next", {1000, 400});
    text->SetSpriteSheet(sheet);
    const TextInfo& info = text->GetTextInfo();
    EXPECT_EQ(text->VisibleText(), "Red bold  s\nnext");
    EXPECT_EQ(info.LineCount(), 2);
    ASSERT_GE(info.characters.size(), 11u);
    EXPECT_TRUE(info.characters[0].hasColor);
    EXPECT_EQ(info.characters[0].color, (Color{1, 0, 0, 1}));
    EXPECT_FALSE(info.characters[3].hasColor);
    EXPECT_TRUE(info.characters[4].bold);
    const CharacterInfo& sprite = info.characters[9];
    ASSERT_EQ(sprite.kind, TextElementKind::Sprite);
    EXPECT_EQ(sprite.spriteName, "coin");
    // Sized to the line: as tall as the font's ascent to descent, square for a square sprite,
    // standing after the space that follows "bold".
    const CharacterInfo& before = info.characters[8];
    EXPECT_NEAR(sprite.bottomLeft.x, before.topRight.x, 1e-3f);
    const float height = sprite.topRight.y - sprite.bottomLeft.y;
    EXPECT_GT(height, 40);
    EXPECT_LT(height, 60);
    EXPECT_NEAR(sprite.topRight.x - sprite.bottomLeft.x, height, 1e-3f);
    EXPECT_NEAR(info.characters[11].size, 20, 1e-3f);

    // An unknown sprite takes no room.
    text->SetText("a<sprite name=missing>b");
    EXPECT_EQ(text->GetTextInfo().characters.size(), 2u);
}

TEST_F(TextTest, BadTagsPlainModeAndEscapingShowMarkupLiterally) {
    struct Row {
        const char* name;
        const char* text;
        bool rich;
        const char* visible;
    };
    const Row rows[] = {
        {"plain text keeps tags", "<b>bold</b>", false, "<b>bold</b>"},
        {"unknown tag", "<i>it</i>", true, "<i>it</i>"},
        {"bad colour", "<color=#GG0000>x</color>", true, "<color=#GG0000>x"},
        {"unclosed tag", "a <b b", true, "a <b b"},
        {"noparse", "<noparse><b>x</b></noparse>", true, "<b>x</b>"},
        {"escaped remote text", nullptr, true, "<b>hi</b> & </noparse>"},
        {"transparent colour parses", "<color=#0000>x</color>", true, "x"},
    };
    for (const Row& row : rows) {
        const std::string value = row.text ? row.text : Text::EscapeRichText("<b>hi</b> & </noparse>");
        Text* text = MakeText(value, {800, 200});
        text->SetRichTextEnabled(row.rich);
        EXPECT_EQ(text->VisibleText(), row.visible) << row.name;
        DestroyImmediate(&text->GetGameObject());
    }
}

TEST_F(TextTest, TextChangedIsRaisedAfterEachRegeneration) {
    std::vector<std::string> seen;
    Text::TextChanged().Subscribe([&](Text& t) { seen.push_back(t.GetText()); });
    Text* text = MakeText("first", {300, 100});
    engine->StepFrames(1);
    engine->StepFrames(1);  // nothing changed: no regeneration
    text->SetText("second");
    engine->StepFrames(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "second"}));
}

TEST_F(TextTest, PreferredSizeGrowsWithTheText) {
    Text* text = MakeText("short", {1000, 1000});
    const float shortWidth = text->PreferredWidth();
    text->SetText("a much longer line of text");
    EXPECT_GT(text->PreferredWidth(), shortWidth * 2);
    const float oneLine = text->PreferredHeight();
    text->SetText("two\nlines");
    EXPECT_GT(text->PreferredHeight(), oneLine * 1.8f);
}
