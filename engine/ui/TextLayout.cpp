/*
 * Turns parsed text tokens into positioned characters and lines in three passes. The first
 * measures tokens and breaks lines, the second sets baselines and widths, and the third aligns the
 * block and emits the characters. The passes can't be merged: a wrap may still move items to the
 * next line, and alignment needs the height of the whole block. The auto size search repeats this
 * layout at different sizes and reads only whether it fits.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Font.h"
#include "engine/render/SpriteAtlas.h"

namespace engine::ui {
namespace {

constexpr float Epsilon = 1e-3f;

// A measured token. The pointer borrows from the caller's token list, which must stay unchanged
// during the run; advance ends up holding spacing and any kerning towards the next character.
struct Item {
    const TextToken* token;
    float size;
    float advance;
    float ascent, descent;
    bool space;
    std::shared_ptr<render::Sprite> sprite;
};

// Decides where lines may break, what is trimmed at line ends and what justifying stretches. A
// no-break space is not among them, so it counts as ink.
bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

}  // namespace

TextInfo TextLayout::Run(const std::vector<TextToken>& tokens, const TextSettings& s) {
    TextInfo info;
    info.fontSize = s.fontSize;
    const float width = s.area.width;
    // Measure.
    struct Line {
        std::vector<Item> items;
        bool paragraphAfter = false;
        bool wrapped = false;  // the next line continues it
    };
    std::vector<Line> lines(1);
    // Zero means there is no left neighbour, so kerning never pairs characters across a drawn
    // sprite or a typed line break.
    char32_t previous = 0;
    bool splitWord = false;
    for (const TextToken& token : tokens) {
        // A relative size is a factor, so 0.8 at font size 36 gives 28.8, while an absolute one
        // stays the same when auto size varies the font size.
        const float size = token.absoluteSize ? token.size : s.fontSize * token.size;
        render::Font* font = token.bold ? s.bold : s.regular;
        if (token.kind == TokenKind::LineBreak) {
            lines.back().paragraphAfter = token.paragraphBreak;
            lines.emplace_back();
            previous = 0;
            continue;
        }
        Item item{&token, size, 0, font->Ascent(size), font->Descent(size), false, nullptr};
        if (token.kind == TokenKind::Sprite) {
            item.sprite = s.spriteSheet ? s.spriteSheet->GetSprite(token.spriteName) : nullptr;
            if (!item.sprite) continue;  // an unknown sprite takes no room and draws nothing
            const float height = item.ascent - item.descent;
            item.advance = height * item.sprite->Aspect() + s.characterSpacing * size / 100;
            previous = 0;
        } else {
            item.space = IsSpace(token.character);
            item.advance = font->Advance(token.character, size) + s.characterSpacing * size / 100 +
                           (item.space ? s.wordSpacing * size / 100 : 0);
            // A pair's kerning moves this glyph, so it belongs to the advance of the one before.
            if (s.kerning && previous != 0 && !lines.back().items.empty()) {
                lines.back().items.back().advance += font->Kerning(previous, token.character, size);
            }
            previous = token.character;
        }
        Line& line = lines.back();
        // Spaces never trigger a break and may hang past the edge. The first item of a line is not
        // tested either, so each wrapped line keeps at least one item, however narrow the area.
        if (s.wrap && !item.space && !line.items.empty()) {
            float lineWidth = 0;
            for (const Item& i : line.items) lineWidth += i.advance;
            if (lineWidth + item.advance > width + Epsilon) {
                // Break after the last space; a word with none before it is split here.
                std::size_t breakAt = line.items.size();
                while (breakAt > 0 && !line.items[breakAt - 1].space) --breakAt;
                Line next;
                if (breakAt == 0) {
                    splitWord = true;
                } else {
                    // With width 100 and advances of 30, "a bc" overflows at c: the break falls
                    // after the space, b moves down and c then joins it.
                    next.items.assign(line.items.begin() + static_cast<long>(breakAt), line.items.end());
                    line.items.erase(line.items.begin() + static_cast<long>(breakAt), line.items.end());
                }
                // Set before the push, which may reallocate the list and leave this reference
                // dangling.
                line.wrapped = true;
                lines.push_back(std::move(next));
            }
        }
        lines.back().items.push_back(std::move(item));
    }
    if (tokens.empty()) {
        info.contentSize = {0, 0};
        return info;
    }

    // Stack the lines.
    float baseline = 0, maxWidth = 0, lastDescent = 0;
    float previousDescent = 0;
    bool previousParagraph = false;
    std::vector<LineInfo> placed;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        float maxSize = 0, ascent = 0, descent = 0;
        for (const Item& i : line.items) {
            maxSize = std::max(maxSize, i.size);
            ascent = std::max(ascent, i.ascent);
            descent = std::min(descent, i.descent);
        }
        if (line.items.empty()) {
            // A blank line has no glyphs to measure, so it takes its height from the base font
            // size.
            maxSize = s.fontSize;
            ascent = s.regular->Ascent(maxSize);
            descent = s.regular->Descent(maxSize);
        }
        const float gap =
            s.regular->LineHeight(maxSize) - (s.regular->Ascent(maxSize) - s.regular->Descent(maxSize));
        if (l == 0) {
            baseline = -ascent;
        } else {
            // Baselines fall as y decreases, and descent is zero or below. A previous descent of
            // -10, an ascent of 40 and a gap of 5 lower the baseline by 55 before line and
            // paragraph spacing.
            baseline -= -previousDescent + ascent + gap + s.lineSpacing * s.fontSize / 100 +
                        (previousParagraph ? s.paragraphSpacing * s.fontSize / 100 : 0);
        }
        float lineWidth = 0, trailing = 0;
        for (const Item& i : line.items) {
            lineWidth += i.advance;
            trailing = i.space ? trailing + i.advance : 0;
        }
        LineInfo info_;
        info_.width = lineWidth - trailing;
        info_.baseline = baseline;
        info_.ascent = ascent;
        info_.descent = descent;
        placed.push_back(info_);
        maxWidth = std::max(maxWidth, info_.width);
        previousDescent = descent;
        previousParagraph = line.paragraphAfter;
        lastDescent = descent;
    }
    const float blockHeight = -(baseline + lastDescent);
    info.contentSize = {maxWidth, blockHeight};
    // Line width is compared only without wrapping; with it, a split word is the sign that the
    // area was too narrow.
    info.fits =
        !splitWord && blockHeight <= s.area.height + Epsilon && (s.wrap || maxWidth <= width + Epsilon);

    // Align and emit.
    const float top =
        s.area.y + s.area.height - (s.area.height - blockHeight) * VerticalFractionFromTop(s.alignment);
    for (std::size_t l = 0; l < lines.size(); ++l) {
        LineInfo& lineInfo = placed[l];
        const std::vector<Item>& items = lines[l].items;
        // Until here baselines were relative to a block whose top is at 0; this moves them into
        // local space.
        lineInfo.baseline += top;
        lineInfo.firstCharacter = static_cast<int>(info.characters.size());
        // Justified: the spaces inside a wrapped line share the room left at its end.
        std::size_t lastInk = items.size();
        while (lastInk > 0 && items[lastInk - 1].space) --lastInk;
        int innerSpaces = 0;
        for (std::size_t k = 0; k < lastInk; ++k) innerSpaces += items[k].space ? 1 : 0;
        const bool stretch = s.justified && lines[l].wrapped && innerSpaces > 0 && lineInfo.width < width;
        const float extra = stretch ? (width - lineInfo.width) / innerSpaces : 0;
        if (stretch) lineInfo.width = width;
        const float start =
            stretch ? s.area.x : s.area.x + (s.area.width - lineInfo.width) * HorizontalFraction(s.alignment);
        lineInfo.left = start;
        // Right to left, the pen starts at the line's right end and walks back.
        float pen = s.rightToLeft ? start + lineInfo.width : start;
        for (std::size_t k = 0; k < items.size(); ++k) {
            const Item& item = items[k];
            const float advance = item.advance + (item.space && k < lastInk ? extra : 0);
            // Moving before the item is placed leaves the pen at its left edge, so origin and box
            // mean the same in both directions.
            if (s.rightToLeft) pen -= advance;
            CharacterInfo c;
            c.kind =
                item.token->kind == TokenKind::Sprite ? TextElementKind::Sprite : TextElementKind::Character;
            c.character = item.token->character;
            c.spriteName = item.token->spriteName;
            c.sprite = item.sprite;
            c.size = item.size;
            c.bold = item.token->bold;
            c.italic = item.token->italic;
            c.hasColor = item.token->hasColor;
            c.color = item.token->color;
            c.origin = {pen, lineInfo.baseline};
            c.line = static_cast<int>(l);
            c.isVisible = !item.space;
            c.bottomLeft = {pen, lineInfo.baseline + item.descent};
            // The box leaves out character and word spacing and the justified stretch, but keeps
            // kerning, which is part of the item's advance.
            const float drawnAdvance = item.advance - s.characterSpacing * item.size / 100 -
                                       (item.space ? s.wordSpacing * item.size / 100 : 0);
            c.topRight = {pen + drawnAdvance, lineInfo.baseline + item.ascent};
            info.characters.push_back(std::move(c));
            if (!s.rightToLeft) pen += advance;
        }
        lineInfo.characterCount = static_cast<int>(info.characters.size()) - lineInfo.firstCharacter;
    }
    info.lines = std::move(placed);
    return info;
}

float TextLayout::FindAutoSize(const std::vector<TextToken>& tokens, TextSettings settings, float minSize,
                               float maxSize) {
    if (maxSize < minSize) std::swap(minSize, maxSize);
    // The slack keeps float rounding from dropping the last step. A range of 18 to 72 gives 540
    // steps.
    const int steps = static_cast<int>(std::floor((maxSize - minSize) * 10 + Epsilon));
    auto sizeAt = [&](int k) { return std::round((minSize + k * 0.1f) * 10) / 10; };
    auto fits = [&](int k) {
        settings.fontSize = sizeAt(k);
        return Run(tokens, settings).fits;
    };
    if (fits(steps)) return sizeAt(steps);
    // Larger text never fits where smaller did not: search for the last size that fits.
    int lo = 0, hi = steps;
    if (!fits(lo)) return sizeAt(lo);
    // The size at lo fits and the one at hi does not. With ten steps from size 10 and 10.6 the
    // largest that fits, the tests go 5 yes, 7 no, 6 yes, and lo ends at 6.
    while (hi - lo > 1) {
        const int mid = (lo + hi) / 2;
        if (fits(mid)) {
            lo = mid;
        } else {
            hi = mid;
        }
    }
    return sizeAt(lo);
}

}  // namespace engine::ui
