#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/TextLayout.h"

namespace engine::render {
class SpriteAtlas;
}

namespace engine::ui {

enum class FontStyle : unsigned {
    Normal = 0,
    Bold = 1,
    UpperCase = 2,
    LowerCase = 4,
    Underline = 8,
    Strikethrough = 16,
};
constexpr FontStyle operator|(FontStyle a, FontStyle b) {
    return static_cast<FontStyle>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool HasStyle(FontStyle set, FontStyle flag) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(flag)) != 0;
}

// A text label: rich text, wrapping, nine-way alignment, auto size. Its layout is regenerated in
// the layout phase when the text, a setting or its size changed (or at once by ForceMeshUpdate),
// and every regeneration raises the UI system's TextChanged.
class Text : public Graphic, public ILayoutElement {
public:
    const std::string& GetText() const { return _text; }
    void SetText(std::string text);

    const std::string& FontFamily() const { return _font; }
    void SetFontFamily(std::string family);
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size);
    FontStyle Style() const { return _style; }
    void SetStyle(FontStyle style);

    bool AutoSize() const { return _autoSize; }
    void SetAutoSize(bool value);
    float FontSizeMin() const { return _fontSizeMin; }
    float FontSizeMax() const { return _fontSizeMax; }
    void SetFontSizeRange(float min, float max);

    TextAnchor Alignment() const { return _alignment; }
    void SetAlignment(TextAnchor alignment);
    bool Wrapping() const { return _wrap; }
    void SetWrapping(bool value);
    const RectOffset& Margins() const { return _margins; }
    void SetMargins(RectOffset margins);
    // Spacing in hundredths of the font size; negative values tighten.
    float CharacterSpacing() const { return _characterSpacing; }
    void SetCharacterSpacing(float value);
    float WordSpacing() const { return _wordSpacing; }
    void SetWordSpacing(float value);
    float LineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float value);
    float ParagraphSpacing() const { return _paragraphSpacing; }
    void SetParagraphSpacing(float value);

    // Off shows markup as typed.
    bool RichTextEnabled() const { return _richText; }
    void SetRichTextEnabled(bool value);
    // Inline sprites; without one the UI system's default sheet is used.
    void SetSpriteSheet(std::shared_ptr<render::SpriteAtlas> sheet);

    // The layout of the current text in the current rectangle, regenerated first when stale.
    const TextInfo& GetTextInfo();
    // The last regenerated layout, as drawing reads it.
    const TextInfo& LaidOut() const { return _info; }
    // The text as a reader sees it: markup applied, sprites left out.
    std::string VisibleText() const;
    // Regenerates now and raises TextChanged.
    void ForceMeshUpdate();
    bool NeedsRegeneration() const;
    // The size used: FontSize, or the auto size found.
    float ResolvedFontSize();

    // Unwrapped width, and the height at the current width, margins included.
    float PreferredWidth() const override;
    float PreferredHeight() const override;
    Vector2 GetPreferredValues(float width) const;

    static std::string EscapeRichText(std::string_view text);
    // Raised after each regeneration of any text of the engine.
    static Event<Text&>& TextChanged();

    void Draw(render::Painter& painter, const Rect& rect) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetDirty();
    std::vector<TextToken> Tokens() const;
    TextSettings Settings(const Rect& rect) const;

    std::string _text;
    std::string _font;
    float _fontSize = 36;
    FontStyle _style = FontStyle::Normal;
    bool _autoSize = false;
    float _fontSizeMin = 18, _fontSizeMax = 72;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    bool _wrap = true;
    RectOffset _margins;
    float _characterSpacing = 0, _wordSpacing = 0, _lineSpacing = 0, _paragraphSpacing = 0;
    bool _richText = true;
    std::shared_ptr<render::SpriteAtlas> _spriteSheet;

    bool _dirty = true;
    Vector2 _laidOutSize{-1, -1};
    TextInfo _info;
};

}  // namespace engine::ui
