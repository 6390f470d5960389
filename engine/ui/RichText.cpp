/*
 * Turns marked-up text into a flat list of tokens for characters, line breaks and sprites, each
 * stamped with the bold, colour and size in force at that point. Feed walks the text, and Apply
 * handles a tag by changing the style state, adding a token or feeding a named style's markup back
 * through Feed. A tag that Apply refuses stays in the output as ordinary characters. The state
 * belongs to the parser, not to one Feed call, so what a style's opening markup turns on stays on
 * for the text after it.
 */
#include "engine/ui/RichText.h"

#include "engine/files/TextEncoding.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>

#include "engine/render/HtmlColor.h"

namespace engine::ui {
namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Strips one pair of matching quotes; a lone or mismatched quote stays part of the value.
std::string_view Unquote(std::string_view s) {
    s = Trim(s);
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        s = s.substr(1, s.size() - 2);
    return s;
}

std::optional<float> Number(std::string_view s) {
    if (s.empty()) return std::nullopt;
    std::string text(s);
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    // strtof stops at the first character it cannot use, so checking the end refuses values with a
    // tail, such as 12px.
    if (end != text.c_str() + text.size()) return std::nullopt;
    return value;
}

// Decodes one UTF-8 sequence at i; malformed bytes come out as U+FFFD, one byte each.
char32_t Decode(std::string_view s, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    // The top bits of the first byte give the length: 0xE2 >> 4 is 0xE, so three bytes. 0 marks a
    // byte that cannot start a sequence.
    int length = b0 < 0x80 ? 1 : (b0 >> 5) == 0x6 ? 2 : (b0 >> 4) == 0xE ? 3 : (b0 >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > s.size()) {
        ++i;
        return 0xFFFD;
    }
    char32_t c = length == 1 ? b0 : length == 2 ? (b0 & 0x1F) : length == 3 ? (b0 & 0x0F) : (b0 & 0x07);
    for (int k = 1; k < length; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b >> 6) != 0x2) {
            // Steps over just the first byte, so a valid character that begins inside the broken
            // sequence is still read.
            ++i;
            return 0xFFFD;
        }
        // Each further byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        c = (c << 6) | (b & 0x3F);
    }
    i += length;
    return c;
}

// Bold is a nesting count, and colours and sizes are stacks, so closing an inner tag brings back
// the outer value. A size that is not absolute is a factor.
struct Style {
    int bold = 0;
    std::vector<Color> colors;
    struct Size {
        bool absolute;
        float value;
    };
    std::vector<Size> sizes;
};

class Parser {
public:
    // Keeps a reference, so the options must outlive the parser. Run moves the tokens out, so a
    // parser serves for one text.
    explicit Parser(const RichText::ParseOptions& options) : _options(options) {}

    std::vector<TextToken> Run(std::string_view text) {
        Feed(text, 0);
        return std::move(_tokens);
    }

private:
    // Style markup is fed through here too, one level deeper each time.
    void Feed(std::string_view text, int depth) {
        std::size_t i = 0;
        while (i < text.size()) {
            // Inside noparse just the closing tag is recognised, in any letter case; line breaks
            // and backslash sequences still work as usual.
            if (_noparse) {
                if (Lower(text.substr(i, 10)) == "</noparse>") {
                    _noparse = false;
                    i += 10;
                    continue;
                }
            } else if (_options.richText && text[i] == '<') {
                const std::size_t close = text.find('>', i + 1);
                const std::size_t nextOpen = text.find('<', i + 1);
                // A tag must close before the next '<'. In "a < b <b>" the first '<' meets another
                // one before any '>', so it is shown as a character and <b> still works.
                if (close != std::string_view::npos &&
                    (nextOpen == std::string_view::npos || close < nextOpen) &&
                    Apply(text.substr(i + 1, close - i - 1), depth)) {
                    i = close + 1;
                    continue;
                }
            }
            // Handles a backslash followed by a letter, as typed in the text. Other pairs fall
            // through and show both characters.
            if (_options.parseControlCharacters && text[i] == '\\' && i + 1 < text.size()) {
                const char next = text[i + 1];
                if (next == 'n') {
                    LineBreak(true);
                    i += 2;
                    continue;
                }
                if (next == 't') {
                    Character(U'\t');
                    i += 2;
                    continue;
                }
                if (next == 'r') {
                    i += 2;
                    continue;
                }
            }
            if (text[i] == '\n') {
                LineBreak(true);
                ++i;
                continue;
            }
            // Carriage returns are dropped, so "\r\n" gives one break.
            if (text[i] == '\r') {
                ++i;
                continue;
            }
            Character(Decode(text, i));
        }
    }

    void Character(char32_t c) {
        TextToken t = Styled();
        t.character = c;
        _tokens.push_back(t);
    }

    void LineBreak(bool paragraph) {
        TextToken t = Styled();
        t.kind = TokenKind::LineBreak;
        t.paragraphBreak = paragraph;
        _tokens.push_back(t);
    }

    TextToken Styled() const {
        TextToken t;
        t.bold = _style.bold > 0;
        if (!_style.colors.empty()) {
            t.hasColor = true;
            t.color = _style.colors.back();
        }
        if (!_style.sizes.empty()) {
            t.absoluteSize = _style.sizes.back().absolute;
            t.size = _style.sizes.back().value;
        }
        return t;
    }

    bool Apply(std::string_view raw, int depth) {
        // The lowered copy is for matching tags; style and sprite names are taken from raw because
        // their case must survive.
        const std::string tag = Lower(Trim(raw));
        if (tag == "b") {
            ++_style.bold;
            return true;
        }
        if (tag == "/b") {
            // Stopping at zero keeps a stray closing tag from cancelling a later <b>.
            _style.bold = std::max(0, _style.bold - 1);
            return true;
        }
        if (tag == "br" || tag == "br/" || tag == "br /") {
            LineBreak(false);
            return true;
        }
        if (tag.rfind("style=", 0) == 0) {
            const TextStyle* style =
                _options.styles ? _options.styles->Find(Unquote(Trim(raw).substr(6))) : nullptr;
            // Returning false here leaves the tag visible and pushes nothing, so _openStyles holds
            // just the styles whose opening markup was fed.
            if (!style || depth >= MaxStyleDepth) return false;
            _openStyles.push_back(style);
            Feed(style->opening, depth + 1);
            return true;
        }
        if (tag == "/style") {
            if (_openStyles.empty()) return true;
            const TextStyle* style = _openStyles.back();
            // Popped before its closing markup is fed, so a </style> inside that markup closes the
            // next style out and not this one again.
            _openStyles.pop_back();
            Feed(style->closing, depth + 1);
            return true;
        }
        if (tag == "noparse") {
            _noparse = true;
            return true;
        }
        // A closing tag with nothing to close is swallowed, not shown; the other closing tags do
        // the same.
        if (tag == "/noparse") return true;
        if (tag == "/color") {
            if (!_style.colors.empty()) _style.colors.pop_back();
            return true;
        }
        if (tag == "/size") {
            if (!_style.sizes.empty()) _style.sizes.pop_back();
            return true;
        }
        if (tag.rfind("color=", 0) == 0) {
            Color color;
            if (!render::HtmlColor::TryParse(Unquote(Trim(raw).substr(6)), color)) return false;
            _style.colors.push_back(color);
            return true;
        }
        if (tag.rfind("size=", 0) == 0) {
            std::string_view value = Unquote(std::string_view(tag).substr(5));
            const bool percent = !value.empty() && value.back() == '%';
            if (percent) value.remove_suffix(1);
            const auto number = Number(value);
            if (!number || *number < 0) return false;
            // A percentage scales the enclosing size and keeps its kind: 50% on its own gives the
            // factor 0.5, while inside <size=40> it gives an absolute 20.
            const float inherited = _style.sizes.empty() ? 1.0f : _style.sizes.back().value;
            if (percent) {
                const bool absolute = !_style.sizes.empty() && _style.sizes.back().absolute;
                _style.sizes.push_back({absolute, inherited * *number / 100});
            } else {
                _style.sizes.push_back({true, *number});
            }
            return true;
        }
        if (tag.rfind("sprite", 0) == 0) {
            const std::string_view original = Trim(raw);
            const std::size_t at = tag.find("name=");
            // White space must follow the word, so a tag such as "spritename=x" is refused.
            if (at == std::string::npos || tag.size() == 6 ||
                !std::isspace(static_cast<unsigned char>(tag[6])))
                return false;
            // Lowering works byte by byte and keeps the length, so a position found in tag is
            // valid in original.
            std::string_view value = original.substr(at + 5);
            // The name ends at the closing quote, or at the next space when unquoted.
            if (!value.empty() && (value.front() == '"' || value.front() == '\'')) {
                const std::size_t end = value.find(value.front(), 1);
                if (end == std::string_view::npos) return false;
                value = value.substr(1, end - 1);
            } else {
                value = value.substr(0, value.find(' '));
            }
            if (value.empty()) return false;
            TextToken t = Styled();
            t.kind = TokenKind::Sprite;
            t.spriteName = std::string(value);
            _tokens.push_back(t);
            return true;
        }
        return false;
    }

    // A style whose markup opens styles that open it again stops here.
    static constexpr int MaxStyleDepth = 8;

    const RichText::ParseOptions& _options;
    bool _noparse = false;
    Style _style;
    std::vector<const TextStyle*> _openStyles;
    std::vector<TextToken> _tokens;
};

}  // namespace

std::vector<TextToken> RichText::Parse(std::string_view text, const ParseOptions& options) {
    return Parser(options).Run(text);
}

// Wraps each '<' so that Parse shows it: "a<b" becomes "a<noparse><</noparse>b". This needs
// richText on when parsing, as otherwise the wrapping itself is shown.
std::string RichText::Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '<') {
            out += "<noparse><</noparse>";
        } else {
            out += c;
        }
    }
    return out;
}

// Sprites add nothing, and both kinds of line break become '\n', so positions in the result do not
// match token indexes.
std::string RichText::VisibleText(const std::vector<TextToken>& tokens) {
    std::string out;
    for (const auto& t : tokens) {
        if (t.kind == TokenKind::Character) TextEncoding::AppendUtf8(out, t.character);
        if (t.kind == TokenKind::LineBreak) out += '\n';
    }
    return out;
}

}  // namespace engine::ui
