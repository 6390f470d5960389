#include "engine/ui/Text.h"

#include <cmath>
#include <cwctype>

#include "engine/render/FontLibrary.h"
#include "engine/render/Painter.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

void Text::SetDirty() {
    _dirty = true;
    if (IsAlive()) LayoutRebuilder::MarkLayoutForRebuild(Transform());
}

void Text::SetText(std::string text) {
    if (text == _text) return;
    _text = std::move(text);
    SetDirty();
}

void Text::SetFontFamily(std::string family) {
    _font = std::move(family);
    SetDirty();
}

void Text::SetFontSize(float size) {
    _fontSize = std::max(0.0f, size);
    SetDirty();
}

void Text::SetStyle(FontStyle style) {
    _style = style;
    SetDirty();
}

void Text::SetAutoSize(bool value) {
    _autoSize = value;
    SetDirty();
}

void Text::SetFontSizeRange(float min, float max) {
    _fontSizeMin = std::max(0.0f, std::min(min, max));
    _fontSizeMax = std::max(min, max);
    SetDirty();
}

void Text::SetAlignment(TextAnchor alignment) {
    _alignment = alignment;
    SetDirty();
}

void Text::SetWrapping(bool value) {
    _wrap = value;
    SetDirty();
}

void Text::SetMargins(RectOffset margins) {
    _margins = margins;
    SetDirty();
}

void Text::SetCharacterSpacing(float value) {
    _characterSpacing = value;
    SetDirty();
}

void Text::SetWordSpacing(float value) {
    _wordSpacing = value;
    SetDirty();
}

void Text::SetLineSpacing(float value) {
    _lineSpacing = value;
    SetDirty();
}

void Text::SetParagraphSpacing(float value) {
    _paragraphSpacing = value;
    SetDirty();
}

void Text::SetRichTextEnabled(bool value) {
    _richText = value;
    SetDirty();
}

void Text::SetSpriteSheet(std::shared_ptr<render::SpriteAtlas> sheet) {
    _spriteSheet = std::move(sheet);
    SetDirty();
}

std::vector<TextToken> Text::Tokens() const {
    auto tokens = RichText::Parse(_text, _richText);
    const bool bold = HasStyle(_style, FontStyle::Bold);
    const bool upper = HasStyle(_style, FontStyle::UpperCase);
    const bool lower = HasStyle(_style, FontStyle::LowerCase);
    for (auto& t : tokens) {
        t.bold = t.bold || bold;
        if (upper) t.character = static_cast<char32_t>(std::towupper(static_cast<wint_t>(t.character)));
        if (lower) t.character = static_cast<char32_t>(std::towlower(static_cast<wint_t>(t.character)));
    }
    return tokens;
}

TextSettings Text::Settings(const Rect& rect) const {
    render::FontLibrary& fonts = render::FontLibrary::Current();
    const std::string& family = _font.empty() ? std::string(render::FontLibrary::DefaultFamily) : _font;
    TextSettings s;
    s.regular = &fonts.Get(family, false);
    s.bold = &fonts.Get(family, true);
    s.spriteSheet = _spriteSheet ? _spriteSheet.get() : UiSystem::Current().DefaultSpriteSheet().get();
    s.fontSize = _fontSize;
    s.wrap = _wrap;
    s.alignment = _alignment;
    s.characterSpacing = _characterSpacing;
    s.wordSpacing = _wordSpacing;
    s.lineSpacing = _lineSpacing;
    s.paragraphSpacing = _paragraphSpacing;
    s.area = {rect.x + _margins.left, rect.y + _margins.bottom,
              std::max(0.0f, rect.width - _margins.Horizontal()),
              std::max(0.0f, rect.height - _margins.Vertical())};
    return s;
}

bool Text::NeedsRegeneration() const {
    return _dirty || Transform().GetRect().Size() != _laidOutSize;
}

void Text::ForceMeshUpdate() {
    const Rect rect = Transform().GetRect();
    const auto tokens = Tokens();
    TextSettings settings = Settings(rect);
    if (_autoSize) settings.fontSize = TextLayout::FindAutoSize(tokens, settings, _fontSizeMin, _fontSizeMax);
    _info = TextLayout::Run(tokens, settings);
    _dirty = false;
    _laidOutSize = rect.Size();
    UiSystem::Current().TextChanged.Raise(*this);
}

const TextInfo& Text::GetTextInfo() {
    if (NeedsRegeneration()) ForceMeshUpdate();
    return _info;
}

float Text::ResolvedFontSize() {
    return GetTextInfo().fontSize;
}

std::string Text::VisibleText() const {
    return RichText::VisibleText(Tokens());
}

Vector2 Text::GetPreferredValues(float width) const {
    const auto tokens = Tokens();
    TextSettings settings = Settings({0, 0, width, 1e6f});
    settings.area = {0, 0, std::max(0.0f, width - _margins.Horizontal()), 1e6f};
    settings.fontSize = _autoSize ? _fontSizeMax : _fontSize;
    settings.alignment = TextAnchor::UpperLeft;
    const TextInfo info = TextLayout::Run(tokens, settings);
    return {info.contentSize.x + _margins.Horizontal(), info.contentSize.y + _margins.Vertical()};
}

float Text::PreferredWidth() const {
    const auto tokens = Tokens();
    TextSettings settings = Settings({0, 0, 1e6f, 1e6f});
    settings.wrap = false;
    settings.fontSize = _autoSize ? _fontSizeMax : _fontSize;
    return TextLayout::Run(tokens, settings).contentSize.x + _margins.Horizontal();
}

float Text::PreferredHeight() const {
    return GetPreferredValues(Transform().GetRect().width).y;
}

std::string Text::EscapeRichText(std::string_view text) {
    return RichText::Escape(text);
}

Event<Text&>& Text::TextChanged() {
    return UiSystem::Current().TextChanged;
}

void Text::Draw(render::Painter& painter, const Rect&) const {
    const Color base = DrawColor();
    const float pixelScale = painter.PixelScale().y;
    render::FontLibrary& fonts = render::FontLibrary::Current();
    const std::string& family = _font.empty() ? std::string(render::FontLibrary::DefaultFamily) : _font;
    for (const CharacterInfo& c : _info.characters) {
        Color color =
            c.hasColor ? Color{c.color.r * base.r, c.color.g * base.g, c.color.b * base.b, c.color.a * base.a}
                       : base;
        if (c.kind == TextElementKind::Sprite) {
            if (!c.sprite) continue;
            const Rect local{c.bottomLeft.x, c.bottomLeft.y, c.topRight.x - c.bottomLeft.x,
                             c.topRight.y - c.bottomLeft.y};
            const auto [texture, source] =
                c.sprite->Resolve({local.width * pixelScale, local.height * pixelScale});
            painter.DrawImage(texture, source, local, {1, 1, 1, base.a});
            continue;
        }
        if (!c.isVisible) continue;
        render::Font& font = fonts.Get(family, c.bold);
        const int pixelSize = std::max(1, static_cast<int>(std::lround(c.size * pixelScale)));
        const render::Glyph* glyph = font.GetGlyph(c.character, pixelSize);
        if (!glyph) continue;
        const int rasterSize = std::min(pixelSize, render::Font::MaxRasterSize);
        const float k = c.size / static_cast<float>(rasterSize);
        const Rect local{c.origin.x + glyph->left * k, c.origin.y + glyph->top * k - glyph->source.height * k,
                         glyph->source.width * k, glyph->source.height * k};
        painter.DrawImage(glyph->page, glyph->source, local, color);
    }
    const bool underline = HasStyle(_style, FontStyle::Underline);
    const bool strike = HasStyle(_style, FontStyle::Strikethrough);
    if (!underline && !strike) return;
    for (const LineInfo& line : _info.lines) {
        if (line.characterCount == 0) continue;
        const CharacterInfo& first = _info.characters[line.firstCharacter];
        const float size = first.size;
        const float thickness = std::max(1.0f / pixelScale, size * 0.05f);
        if (underline)
            painter.FillRect({first.origin.x, line.baseline - size * 0.12f, line.width, thickness}, base);
        if (strike)
            painter.FillRect({first.origin.x, line.baseline + size * 0.28f, line.width, thickness}, base);
    }
}

void Text::OnEnable() {
    Graphic::OnEnable();
    UiSystem::Current().Register(*this);
    SetDirty();
}

void Text::OnDisable() {
    Graphic::OnDisable();
    UiSystem::Current().Unregister(*this);
}

}  // namespace engine::ui
