/*
 * Exercises how Text lays out and reports its characters: line breaks, auto sizing, markup, style
 * presets, kerning, justification and reading order. The tests build a text on the fixture's
 * canvas, change it through setters and read the outcome back as character and line records. A
 * query made straight after a setter must already reflect it, with no frame stepped between; the
 * tests of the change event and of preset changes step the engine instead, because those follow
 * the layout pass. Coordinates have 0,0 at the bottom-left corner of the text's rectangle and y
 * grows upwards.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Shapes.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

using namespace engine;
using namespace engine::ui;
using uitest::UiFixture;

namespace {

class TextTest : public UiFixture {
protected:
    // The component belongs to the object that Box creates, so the pointer is never deleted by a
    // test. Loops destroy the object instead, which ends the pointer's life too.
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
    // Stops the test if the sentence did not wrap, since the width and first-character checks
    // would then say nothing about line breaking.
    ASSERT_GE(info.LineCount(), 2);
    for (const LineInfo& line : info.lines) EXPECT_LE(line.width, 240 + 1e-3f);
    // Each line starts with a word, never with the space that broke it.
    for (const LineInfo& line : info.lines) EXPECT_NE(info.characters[line.firstCharacter].character, U' ');
    text->SetWrapping(false);
    EXPECT_EQ(text->GetTextInfo().LineCount(), 1);

    // Nine-way alignment moves the block inside the rectangle.
    text->SetText("x");
    text->SetAlignment(TextAnchor::UpperLeft);
    // Copied by value so that this result stays fixed when the next alignment lays the text out
    // again.
    const CharacterInfo topLeft = text->GetTextInfo().characters[0];
    text->SetAlignment(TextAnchor::LowerRight);
    const CharacterInfo bottomRight = text->GetTextInfo().characters[0];
    // In a 240 by 400 rectangle the upper-left block touches x 0 and y 400, and the lower-right
    // one x 240 and y 0.
    EXPECT_NEAR(topLeft.bottomLeft.x, 0, 1e-3f);
    EXPECT_NEAR(topLeft.topRight.y, 400, 1e-3f);
    EXPECT_NEAR(bottomRight.topRight.x, 240, 1e-3f);
    EXPECT_NEAR(bottomRight.bottomLeft.y, 0, 1e-3f);
    // Margins shrink the area.
    text->SetMargins({10, 0, 0, 20});
    // The alignment is still LowerRight, so the fourth margin lifts the character's bottom edge
    // from 0 to 20. The first margin, 10, has no part in this check.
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
        // The search runs between 10 and 120. A result below 120 shows that the box, not the upper
        // end of the range, set the limit.
        const float chosen = text->ResolvedFontSize();
        EXPECT_LT(chosen, 120) << row.name;
        EXPECT_TRUE(text->GetTextInfo().fits) << row.name;
        // One step larger does not fit.
        text->SetAutoSize(false);
        // If the search settled on 52.3, then 52.4 must overflow. Together with the fit check
        // above, this pins the largest tenth without writing down sizes that depend on the font.
        // Auto sizing has to be off first, or the explicit size would not be the one laid out.
        text->SetFontSize(chosen + 0.1f);
        EXPECT_FALSE(text->GetTextInfo().fits) << row.name << " at " << chosen + 0.1f;
        // A size of 52.3 gives 523 and passes; 52.35 would give 523.5 and miss the nearest whole
        // number by 0.5.
        EXPECT_NEAR(chosen * 10, std::round(chosen * 10), 1e-3f) << row.name;
        // Removed at once so that the texts of earlier rows do not pile up on the canvas.
        DestroyImmediate(&text->GetGameObject());
    }
    // Nothing fits: the minimum is used.
    Text* tiny = MakeText("impossible", {5, 5});
    tiny->SetAutoSize(true);
    tiny->SetFontSizeRange(12, 40);
    EXPECT_FLOAT_EQ(tiny->ResolvedFontSize(), 12);
}

// At 6.6 em, a width of 150 holds STRAWBERRY up to a size of about 22.7 (150 / 6.6). A least size
// of 10 therefore leaves room to shrink, while 30 needs about 198 and forces a break inside the
// word.
TEST_F(TextTest, AutoSizeBreaksAWordOnlyWhenEvenTheLeastSizeIsTooWide) {
    struct Row {
        const char* name;
        const char* text;
        float width;
        float least;
        int lines;
        bool wordBroken;
    };
    // "STRAWBERRY" in the default face is about 6.6 em wide.
    const Row rows[] = {
        {"one word shrinks below the first size whose height fits", "STRAWBERRY", 150, 10, 1, false},
        {"two words part at the space", "SWEET POTATO", 150, 10, 2, false},
        {"too long at the least size", "STRAWBERRY", 150, 30, 2, true},
    };
    for (const Row& row : rows) {
        // The height of 400 is generous on purpose. A large size with the word cut into several
        // lines may still fit that height, so a search that looked at height alone could stop too
        // early; the expected line counts rule that out.
        Text* text = MakeText(row.text, {row.width, 400});
        text->SetAutoSize(true);
        text->SetFontSizeRange(row.least, 80);
        const TextInfo& info = text->GetTextInfo();
        EXPECT_EQ(info.LineCount(), row.lines) << row.name;
        // In the third row two lines of size 30 stand well within the height, yet fits must be
        // false: a broken word counts as not fitting.
        EXPECT_EQ(info.fits, !row.wordBroken) << row.name;
        if (row.wordBroken) EXPECT_FLOAT_EQ(info.fontSize, row.least) << row.name;
        // A line that starts inside a word follows one that ends without a space.
        for (int l = 1; l < info.LineCount(); ++l) {
            const auto& previous = info.lines[static_cast<std::size_t>(l - 1)];
            // The space at a break stays counted in the line it ends. The last character of the
            // previous line therefore tells a break between words from a cut inside one: for SWEET
            // POTATO it is the space at index 5.
            const char32_t last = info.characters[previous.firstCharacter + previous.characterCount - 1].character;
            EXPECT_EQ(last != U' ', row.wordBroken) << row.name << ", line " << l;
        }
        DestroyImmediate(&text->GetGameObject());
    }
}

TEST_F(TextTest, RichTextStylesAndReportsTheInlineSpriteRectangle) {
    auto sheet = std::make_shared<render::SpriteAtlas>("icons");
    sheet->Add(std::make_shared<render::Sprite>("coin", render::Shapes::Circle(64)->Resolve({}).first));
    Text* text = MakeText(
        "<color=#FF0000>Red</color> <b>bold</b> <sprite name=coin> <size=20>s</size><br>next", {1000, 400});
    text->SetSpriteSheet(sheet);
    const TextInfo& info = text->GetTextInfo();
    // VisibleText leaves the sprite out, hence the two spaces in a row, but the character list
    // keeps an entry for it. The indices used below are: Red 0 to 2, a space 3, bold 4 to 7, a
    // space 8, the sprite 9, a space 10 and the small s 11.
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
    // With a font size of 40, the bounds place the ascent-to-descent height between 1 and 1.5
    // times the size.
    EXPECT_GT(height, 40);
    EXPECT_LT(height, 60);
    EXPECT_NEAR(sprite.topRight.x - sprite.bottomLeft.x, height, 1e-3f);
    EXPECT_NEAR(info.characters[11].size, 20, 1e-3f);

    // An unknown sprite takes no room.
    text->SetText("a<sprite name=missing>b");
    // Only a and b remain: a sprite that is not in the sheet adds no entry to the list, not even
    // an empty one.
    EXPECT_EQ(text->GetTextInfo().characters.size(), 2u);
}

TEST_F(TextTest, BadTagsPlainModeAndEscapingShowMarkupLiterally) {
    struct Row {
        const char* name;
        const char* text;
        bool rich;
        // An opening tag that fails to parse stays as text, but a closing tag of a known kind is
        // dropped even when nothing is open. That is why the bad colour row keeps its opening tag
        // and loses the closing one.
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
        // A null text marks the row whose input is built at run time. Its value contains a closing
        // noparse tag, which would end a simple noparse wrapper early, so escaping has to cope
        // with that tag as well.
        const std::string value = row.text ? row.text : Text::EscapeRichText("<b>hi</b> & </noparse>");
        Text* text = MakeText(value, {800, 200});
        // The flag is changed after the text was set, so VisibleText must parse again under the
        // new mode.
        text->SetRichTextEnabled(row.rich);
        EXPECT_EQ(text->VisibleText(), row.visible) << row.name;
        DestroyImmediate(&text->GetGameObject());
    }
}

TEST_F(TextTest, TextChangedIsRaisedAfterEachRegeneration) {
    std::vector<std::string> seen;
    // The event is shared by all texts rather than held by each one, so the handler is given the
    // text that changed.
    Text::TextChanged().Subscribe([&](Text& t) { seen.push_back(t.GetText()); });
    Text* text = MakeText("first", {300, 100});
    engine->StepFrames(1);
    engine->StepFrames(1);  // nothing changed: no regeneration
    text->SetText("second");
    engine->StepFrames(1);
    // Three frames give two entries: the first frame lays out the new text, the second finds
    // nothing to do and the third follows SetText.
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "second"}));
}

TEST_F(TextTest, PreferredSizeGrowsWithTheText) {
    Text* text = MakeText("short", {1000, 1000});
    const float shortWidth = text->PreferredWidth();
    // These 26 characters stay on one line in the 1000 wide box as long as they average less than
    // about 38 units each, so the height read next is that of a single line.
    text->SetText("a much longer line of text");
    EXPECT_GT(text->PreferredWidth(), shortWidth * 2);
    const float oneLine = text->PreferredHeight();
    text->SetText("two\nlines");
    // The factor is below 2 so that two lines may take slightly less than twice the height of one.
    EXPECT_GT(text->PreferredHeight(), oneLine * 1.8f);
}

TEST_F(TextTest, StylePresetsExpandByNameAndUnknownOnesShowLiterally) {
    TextStyleSheet& styles = UiSystem::Current().Styles();
    // A preset holds a name, the markup that replaces its opening tag and the markup that replaces
    // its closing tag. Both parts are parsed again, so Title yields bold green text and shows
    // nothing of itself.
    styles.Register({"Title", "<b><color=#00FF00>", "</color></b>"});
    styles.Register({"Quote", "> ", " <"});
    // The opening part opens the same style again, which would never end without a depth limit.
    // After eight expansions the innermost tag is left as literal text, followed by one a for each
    // level, as the last row expects.
    styles.Register({"Loop", "<style=Loop>a", ""});
    struct Row {
        const char* name;
        const char* text;
        const char* visible;
    };
    const Row rows[] = {
        {"preset opens and closes", "<style=Title>Go</style> on", "Go on"},
        {"name ignores case and quotes", "<style=\"title\">Go</style>", "Go"},
        {"markup text shows", "<style=Quote>x</style>", "> x <"},
        {"unknown style", "<style=Nope>x</style>", "<style=Nope>x"},
        {"closing with none open", "x</style>", "x"},
        {"a style that opens itself stops", "<style=Loop>", "<style=Loop>aaaaaaaa"},
    };
    for (const Row& row : rows) {
        Text* text = MakeText(row.text, {800, 200});
        EXPECT_EQ(text->VisibleText(), row.visible) << row.name;
        DestroyImmediate(&text->GetGameObject());
    }
    Text* text = MakeText("<style=Title>Go</style> on", {800, 200});
    const TextInfo& info = text->GetTextInfo();
    EXPECT_TRUE(info.characters[0].bold);
    EXPECT_EQ(info.characters[1].color, (Color{0, 1, 0, 1}));
    // Index 3 is the o of "on", past the closing tag, so bold and colour must both have ended with
    // the style.
    EXPECT_FALSE(info.characters[3].bold);
    EXPECT_FALSE(info.characters[3].hasColor);

    // Changing a preset regenerates the texts that use it in the next layout pass.
    styles.Register({"Title", "[", "]"});
    engine->StepFrames(1);
    // No setter was called on the text, so the new length can only come from registering Title
    // again, which replaces the earlier preset. The text now has 7 characters, where "Go on" had
    // 5.
    EXPECT_EQ(text->LaidOut().characters.size(), std::string("[Go] on").size());
}

TEST_F(TextTest, ControlEscapesColourOverrideSmallCapsAndKerning) {
    // The doubled backslashes put a backslash and a letter into the string, not a real line feed
    // or tab. Text itself turns each pair into the control character while parsing is on.
    Text* text = MakeText("a\\nb\\tc", {800, 200});
    EXPECT_EQ(text->GetTextInfo().LineCount(), 2);
    EXPECT_EQ(text->VisibleText(), "a\nb\tc");
    text->SetParseControlCharacters(false);
    EXPECT_EQ(text->GetTextInfo().LineCount(), 1);
    EXPECT_EQ(text->VisibleText(), "a\\nb\\tc");

    text->SetText("<color=#FF0000>x</color>");
    EXPECT_TRUE(text->GetTextInfo().characters[0].hasColor);
    text->SetOverrideColorTags(true);
    EXPECT_FALSE(text->GetTextInfo().characters[0].hasColor);

    text->SetText("Ab");
    text->SetStyle(FontStyle::SmallCaps);
    const TextInfo& caps = text->GetTextInfo();
    EXPECT_EQ(caps.characters[0].character, U'A');
    EXPECT_FLOAT_EQ(caps.characters[0].size, 40);
    EXPECT_EQ(caps.characters[1].character, U'B');
    // Small caps turn the b into a B at 0.8 of the size, 32 here, while the A that was typed as a
    // capital keeps the full 40.
    EXPECT_FLOAT_EQ(caps.characters[1].size, 40 * 0.8f);

    // DejaVu kerns "AV" tighter than the two advances.
    text->SetStyle(FontStyle::Normal);
    text->SetText("AVAVAV");
    const float kerned = text->GetTextInfo().lines[0].width;
    text->SetKerning(false);
    // Six letters make five neighbouring pairs, whose kerning must add up to more than one unit.
    EXPECT_GT(text->GetTextInfo().lines[0].width, kerned + 1);
}

TEST_F(TextTest, JustifiedLinesFillTheWidthButTheLastOneOfAParagraph) {
    Text* text = MakeText("aa bb cc dd ee ff gg hh ii\nshort", {300, 600});
    text->SetAlignment(TextAnchor::UpperCenter);
    text->SetJustified(true);
    const TextInfo& info = text->GetTextInfo();
    // With three lines or more, at least one is stretched; the other two are the tail of the first
    // paragraph and the word "short".
    ASSERT_GE(info.LineCount(), 3);
    for (int l = 0; l < info.LineCount(); ++l) {
        const LineInfo& line = info.lines[l];
        const CharacterInfo& first = info.characters[line.firstCharacter];
        // The last counted character may be the space or line feed that ended the line. The loop
        // below steps back to the last visible one, whose right edge is what should meet the
        // margin.
        int last = line.firstCharacter + line.characterCount - 1;
        while (!info.characters[last].isVisible) --last;
        // The last two lines end the two paragraphs.
        const bool paragraphEnd = l >= info.LineCount() - 2;
        if (paragraphEnd) {
            // Centred as the alignment says, not stretched.
            EXPECT_LT(line.width, 300 - 1) << "line " << l;
            EXPECT_NEAR(first.bottomLeft.x, (300 - line.width) / 2, 1e-2f) << "line " << l;
        } else {
            // Stretched lines run from 0 to 300 even though the alignment is centred:
            // justification wins over it here.
            EXPECT_NEAR(first.bottomLeft.x, 0, 1e-3f) << "line " << l;
            EXPECT_NEAR(info.characters[last].topRight.x, 300, 0.5f) << "line " << l;
        }
    }
    // A wrapped line with no space to grow stays as it is.
    text->SetText("Wonderfulwonderfulwonderful");
    EXPECT_GE(text->GetTextInfo().LineCount(), 2);
    EXPECT_LT(text->GetTextInfo().lines[0].width, 300);
}

TEST_F(TextTest, RightToLeftReadsFromTheRightEndOfEachLine) {
    Text* text = MakeText("abc de", {400, 200});
    text->SetAlignment(TextAnchor::UpperRight);
    // A copy is needed because the switch to right-to-left below lays the same text out again.
    const TextInfo ltr = text->GetTextInfo();
    // Only the positions are mirrored. Index 0 is still the a, but it now stands at the right end
    // of the line, with b and c to its left.
    text->SetRightToLeft(true);
    const TextInfo& rtl = text->GetTextInfo();
    ASSERT_EQ(rtl.characters.size(), ltr.characters.size());
    EXPECT_EQ(rtl.characters[0].character, U'a');  // results stay in typed order
    EXPECT_GT(rtl.characters[0].bottomLeft.x, rtl.characters[1].bottomLeft.x);
    EXPECT_GT(rtl.characters[1].bottomLeft.x, rtl.characters[2].bottomLeft.x);
    // The first character ends where the line does; the line keeps its width and alignment.
    EXPECT_NEAR(rtl.characters[0].topRight.x, 400, 1e-2f);
    EXPECT_NEAR(rtl.lines[0].width, ltr.lines[0].width, 1e-3f);
    EXPECT_NEAR(rtl.lines[0].left, ltr.lines[0].left, 1e-3f);
}

TEST_F(TextTest, KerningMovesTheSecondGlyphOfThePair) {
    // "AV" kerns tightly in DejaVu; the pair's kerning must pull the V, not whatever follows it.
    render::Font& font = render::FontLibrary::Current().Default(false);
    const float size = 40;
    const float kern = font.Kerning(U'A', U'V', size);
    // With a kerning of 0 the distances below would match wherever the kerning was applied, so the
    // test needs a pair that really kerns.
    ASSERT_LT(kern, 0.0f) << "the font has no kerning for AV";
    Text* text = MakeText("AVA", {600, 100}, size);
    text->SetKerning(true);
    const TextInfo& kerned = text->GetTextInfo();
    ASSERT_EQ(kerned.characters.size(), 3u);
    // The kerning of a pair joins the advance of its left character, so V starts at A's advance
    // plus a negative amount. Were it applied one glyph late, this distance would be the bare
    // advance and the next one would be wrong.
    EXPECT_NEAR(kerned.characters[1].origin.x - kerned.characters[0].origin.x, font.Advance(U'A', size) + kern, 1e-3f);
    EXPECT_NEAR(kerned.characters[2].origin.x - kerned.characters[1].origin.x,
                font.Advance(U'V', size) + font.Kerning(U'V', U'A', size), 1e-3f);
}
