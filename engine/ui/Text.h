#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/render/FontMaterial.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/VertexGradient.h"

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
    Italic = 32,
    // Lower-case letters drawn as capitals at 80% of the size.
    SmallCaps = 64,
};
constexpr FontStyle operator|(FontStyle a, FontStyle b) {
    return static_cast<FontStyle>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool HasStyle(FontStyle set, FontStyle flag) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(flag)) != 0;
}

// Which characters draw over which where they overlap: later over earlier, or the reverse.
enum class GeometrySortingOrder { Normal, Reverse };

// A text label: rich text, wrapping, nine-way alignment or justify, auto size, gradients and
// material looks (outline, underlay). Its layout is regenerated in the layout phase when the
// text, a setting or its size changed (or at once by ForceMeshUpdate), and every regeneration
// raises the UI system's TextChanged. Drawing composes the laid-out glyphs into one texture,
// kept until the layout, the colours, the material or the drawn scale change.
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
    // Wrapped lines fill the width (their spaces grow); a paragraph's last line and lines without
    // spaces stay at the left. The alignment's row still places the block.
    bool Justified() const { return _justified; }
    void SetJustified(bool value);
    bool IsRightToLeft() const { return _rightToLeft; }
    void SetRightToLeft(bool value);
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
    bool Kerning() const { return _kerning; }
    void SetKerning(bool value);

    // Off shows markup as typed.
    bool RichTextEnabled() const { return _richText; }
    void SetRichTextEnabled(bool value);
    // <color> tags are ignored: the text's colour (and gradient) apply everywhere.
    bool OverrideColorTags() const { return _overrideColorTags; }
    void SetOverrideColorTags(bool value);
    // The typed escapes \n and \t become a line break and a tab.
    bool ParseControlCharacters() const { return _parseControlCharacters; }
    void SetParseControlCharacters(bool value);
    // Inline sprites; without one the UI system's default sheet is used.
    void SetSpriteSheet(std::shared_ptr<render::SpriteAtlas> sheet);

    // The four-corner gradient over each character, multiplied with the colour; a preset, when
    // set, is used instead of the text's own gradient. Colour tags win over both.
    bool VertexGradientEnabled() const { return _gradientEnabled; }
    void SetVertexGradientEnabled(bool value) {
        _gradientEnabled = value;
        Repaint();
    }
    const VertexGradient& ColorGradient() const { return _gradient; }
    void SetColorGradient(VertexGradient gradient) {
        _gradient = gradient;
        Repaint();
    }
    const std::shared_ptr<ColorGradientPreset>& GradientPreset() const { return _gradientPreset; }
    void SetGradientPreset(std::shared_ptr<ColorGradientPreset> preset) {
        _gradientPreset = std::move(preset);
        Repaint();
    }
    // The corners a character gets: the preset's, the text's own, or all white when off.
    VertexGradient EffectiveGradient() const;
    GeometrySortingOrder GeometryOrder() const { return _geometryOrder; }
    void SetGeometryOrder(GeometrySortingOrder order) {
        _geometryOrder = order;
        Repaint();
    }

    // This text's own copy of a material: changing it changes no other text.
    const render::FontMaterial& Material() const { return _material; }
    void SetMaterial(render::FontMaterial material) {
        _material = std::move(material);
        Repaint();
    }
    // Copies the FontLibrary's material of that name; false (material kept) when there is none.
    bool SetMaterialByName(std::string_view name);

    // Kept with the text's settings; our layout and drawing need neither: bounds always come
    // from the laid-out lines, and the looks always get the room they reach.
    bool UseVisibleDescender() const { return _visibleDescender; }
    void SetUseVisibleDescender(bool value) { _visibleDescender = value; }
    bool ExtraPadding() const { return _extraPadding; }
    void SetExtraPadding(bool value) { _extraPadding = value; }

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
    // The composed glyphs the last Draw used (null before any, or with nothing to show), and
    // where it lies in local space.
    const std::shared_ptr<render::Texture>& RunTexture() const { return _run.texture; }
    // Drawn before, and drawing now would compose it differently than when last drawn or asked:
    // true once per change, so a text that is not drawn again (hidden, clipped) asks only once.
    bool TakeLookChange();
    Rect RunRect() const { return _run.local; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // What the composed run depends on beyond the layout.
    struct RunKey {
        unsigned long layout = 0;
        float pixelScale = 0;
        Color color;
        bool gradient = false;
        VertexGradient corners;
        FontStyle style = FontStyle::Normal;
        GeometrySortingOrder order = GeometrySortingOrder::Normal;
        render::FontMaterial material;
        bool operator==(const RunKey&) const = default;
    };
    struct Run {
        bool built = false;
        RunKey key;
        RunKey reported;  // the look last drawn or reported changed
        std::shared_ptr<render::Texture> texture;
        Rect local;
    };

    void SetDirty();
    std::vector<TextToken> Tokens() const;
    TextSettings Settings(const Rect& rect) const;
    const std::string& Family() const;
    void ComposeRun(float pixelScale) const;
    void DrawSprites(render::Painter& painter) const;

    std::string _text;
    std::string _font;
    float _fontSize = 36;
    FontStyle _style = FontStyle::Normal;
    bool _autoSize = false;
    float _fontSizeMin = 18, _fontSizeMax = 72;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    bool _justified = false;
    bool _rightToLeft = false;
    bool _wrap = true;
    RectOffset _margins;
    float _characterSpacing = 0, _wordSpacing = 0, _lineSpacing = 0, _paragraphSpacing = 0;
    bool _kerning = true;
    bool _richText = true;
    bool _overrideColorTags = false;
    bool _parseControlCharacters = true;
    std::shared_ptr<render::SpriteAtlas> _spriteSheet;
    bool _gradientEnabled = false;
    VertexGradient _gradient;
    std::shared_ptr<ColorGradientPreset> _gradientPreset;
    GeometrySortingOrder _geometryOrder = GeometrySortingOrder::Normal;
    render::FontMaterial _material;
    bool _visibleDescender = true;
    bool _extraPadding = false;

    bool _dirty = true;
    Vector2 _laidOutSize{-1, -1};
    unsigned _laidOutStyles = 0;
    unsigned long _layoutVersion = 0;
    TextInfo _info;
    mutable Run _run;  // a cache of drawing, never read by layout
};

}  // namespace engine::ui
