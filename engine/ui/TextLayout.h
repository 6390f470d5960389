#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAnchor.h"

namespace engine::render {
class Font;
class Sprite;
class SpriteAtlas;
}  // namespace engine::render

namespace engine::ui {

enum class TextElementKind { Character, Sprite };

// One laid-out character or inline sprite, in the text's local space (y up).
struct CharacterInfo {
    TextElementKind kind = TextElementKind::Character;
    char32_t character = 0;
    std::string spriteName;
    std::shared_ptr<render::Sprite> sprite;
    Vector2 bottomLeft, topRight;
    Vector2 origin;  // pen position on the baseline
    float size = 0;
    bool bold = false;
    bool italic = false;
    bool hasColor = false;
    Color color;
    bool isVisible = false;  // false for spaces
    int line = 0;
};

struct LineInfo {
    int firstCharacter = 0;
    int characterCount = 0;
    float left = 0;      // local x where the line's ink starts
    float width = 0;     // without trailing spaces
    float baseline = 0;  // local y
    float ascent = 0, descent = 0;
};

struct TextInfo {
    std::vector<CharacterInfo> characters;
    std::vector<LineInfo> lines;
    float fontSize = 0;   // the size used (after auto size)
    Vector2 contentSize;  // the laid-out block
    bool fits = true;     // inside the area, no word split
    int LineCount() const { return static_cast<int>(lines.size()); }
};

struct TextSettings {
    render::Font* regular = nullptr;
    render::Font* bold = nullptr;
    const render::SpriteAtlas* spriteSheet = nullptr;
    float fontSize = 36;
    bool wrap = true;
    TextAnchor alignment = TextAnchor::UpperLeft;
    // Lines that wrapped are stretched to the area's width at their spaces.
    bool justified = false;
    // Each line reads from right to left; character order in the result stays as typed.
    bool rightToLeft = false;
    bool kerning = true;
    // In hundredths of the font size, as the scenes give them.
    float characterSpacing = 0, wordSpacing = 0, lineSpacing = 0, paragraphSpacing = 0;
    Rect area;  // the rectangle minus margins, local space
};

// Places parsed text in an area: wraps at spaces (or inside a word longer than a line), stacks
// lines by the metrics of the largest size on each, aligns nine-way or justifies.
class TextLayout {
public:
    static TextInfo Run(const std::vector<TextToken>& tokens, const TextSettings& settings);
    // The largest size from min to max, in 0.1 steps, whose layout fits the area.
    static float FindAutoSize(const std::vector<TextToken>& tokens, TextSettings settings, float minSize,
                              float maxSize);
};

}  // namespace engine::ui
