#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/ui/TextStyleSheet.h"

namespace engine::ui {

enum class TokenKind { Character, Sprite, LineBreak };

// One element of parsed text with the style in force where it stands.
struct TextToken {
    TokenKind kind = TokenKind::Character;
    char32_t character = 0;
    std::string spriteName;
    bool bold = false;
    bool italic = false;
    bool hasColor = false;  // a <color> tag is open; otherwise the text's own colour applies
    Color color;
    // Size: absolute (a <size=N> tag), else the text's size times scale.
    bool absoluteSize = false;
    float size = 1;
    bool paragraphBreak = false;  // "\n" (not <br>): paragraph spacing applies after it
};

// The markup the UI understands: <color=#RGB[A]|#RRGGBB[AA]|name>, <b>, <size=N|N%>, <br>,
// <style=Name> (a preset of the style sheet), <sprite name=X>, <noparse>; the closing forms pop
// them. Anything else, and any tag that does not parse (an unknown style too), shows as the
// text it is.
class RichText {
public:
    struct ParseOptions {
        bool richText = true;  // off: markup shows as typed
        // The typed escapes \n (a line break) and \t (a tab) become what they stand for.
        bool parseControlCharacters = true;
        const TextStyleSheet* styles = nullptr;
    };
    static std::vector<TextToken> Parse(std::string_view text, const ParseOptions& options);
    // Makes remote text show literally even where markup is on.
    static std::string Escape(std::string_view text);
    // The characters a reader sees, line breaks as "\n", inline sprites left out.
    static std::string VisibleText(const std::vector<TextToken>& tokens);
};

}  // namespace engine::ui
