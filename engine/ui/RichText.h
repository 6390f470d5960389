#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"

namespace engine::ui {

enum class TokenKind { Character, Sprite, LineBreak };

// One element of parsed text with the style in force where it stands.
struct TextToken {
    TokenKind kind = TokenKind::Character;
    char32_t character = 0;
    std::string spriteName;
    bool bold = false;
    bool hasColor = false;  // a <color> tag is open; otherwise the text's own colour applies
    Color color;
    // Size: absolute (a <size=N> tag), else the text's size times scale.
    bool absoluteSize = false;
    float size = 1;
    bool paragraphBreak = false;  // "\n" (not <br>): paragraph spacing applies after it
};

// The markup the UI understands: <color=#RGB[A]|#RRGGBB[AA]|name>, <b>, <size=N|N%>, <br>,
// <sprite name=X>, <noparse>; the closing forms pop them. Anything else, and any tag that does
// not parse, shows as the text it is.
class RichText {
public:
    static std::vector<TextToken> Parse(std::string_view text, bool richText);
    // Makes remote text show literally even where markup is on.
    static std::string Escape(std::string_view text);
    // The characters a reader sees, line breaks as "\n", inline sprites left out.
    static std::string VisibleText(const std::vector<TextToken>& tokens);
    static void AppendUtf8(std::string& out, char32_t c);
};

}  // namespace engine::ui
