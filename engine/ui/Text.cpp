/*
 * Turns a marked-up string into tokens, lays them out into _info and composes the visible glyphs
 * into one texture that is drawn as an image. Setters only mark the layout dirty; GetTextInfo runs
 * it again when something it depends on changed. The composed texture is cached separately under a
 * key of layout version, pixel scale and look, so a new colour or material composes again without
 * a new layout. Inline sprites are not part of that texture and are drawn after it.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <cwctype>

#include "engine/render/FontLibrary.h"
#include "engine/render/GlyphRun.h"
#include "engine/render/Painter.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {
namespace {

constexpr float SmallCapsScale = 0.8f;

}  // namespace

// For changes that can move glyphs: the text's own layout, its picture and the layout around it
// are all out of date. Changes of look alone need just Repaint.
void Text::SetDirty() {
    _dirty = true;
    Repaint();
    if (IsAlive()) LayoutRebuilder::MarkLayoutForRebuild(Transform());
}

void Text::SetText(std::string text) {
    // Equal text costs nothing, so callers may set it every frame.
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
    // The ends may come in either order, and the lower one is held at zero or above.
    _fontSizeMin = std::max(0.0f, std::min(min, max));
    _fontSizeMax = std::max(min, max);
    SetDirty();
}

void Text::SetAlignment(TextAnchor alignment) {
    _alignment = alignment;
    SetDirty();
}

void Text::SetJustified(bool value) {
    _justified = value;
    SetDirty();
}

void Text::SetRightToLeft(bool value) {
    _rightToLeft = value;
    SetDirty();
}

void Text::SetKerning(bool value) {
    _kerning = value;
    SetDirty();
}

void Text::SetOverrideColorTags(bool value) {
    _overrideColorTags = value;
    SetDirty();
}

void Text::SetParseControlCharacters(bool value) {
    _parseControlCharacters = value;
    SetDirty();
}

bool Text::SetMaterialByName(std::string_view name) {
    const render::FontMaterial* found = render::FontLibrary::Current().FindMaterial(name);
    if (!found) return false;
    _material = *found;
    // A material affects how glyphs are composed, not where they stand, so the layout stays. An
    // unknown name leaves the current material in place.
    Repaint();
    return true;
}

VertexGradient Text::EffectiveGradient() const {
    if (!_gradientEnabled) return {};
    // A preset wins over the text's own gradient.
    return _gradientPreset ? _gradientPreset->Resolved() : _gradient;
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

// Parses the text and lays the text-wide style over the tags. Bold and italic are added to what
// the tags say, so a closing tag cannot switch off a style set for the whole text.
std::vector<TextToken> Text::Tokens() const {
    const RichText::ParseOptions options{_richText, _parseControlCharacters, &UiSystem::Current().Styles()};
    auto tokens = RichText::Parse(_text, options);
    const bool bold = HasStyle(_style, FontStyle::Bold);
    const bool italic = HasStyle(_style, FontStyle::Italic);
    const bool upper = HasStyle(_style, FontStyle::UpperCase);
    const bool lower = HasStyle(_style, FontStyle::LowerCase);
    const bool smallCaps = HasStyle(_style, FontStyle::SmallCaps);
    for (auto& t : tokens) {
        t.bold = t.bold || bold;
        t.italic = t.italic || italic;
        if (_overrideColorTags) t.hasColor = false;
        // Both conversions start from the original character, so with UpperCase and LowerCase
        // together the lower case wins.
        const auto wide = static_cast<wint_t>(t.character);
        if (upper) t.character = static_cast<char32_t>(std::towupper(wide));
        if (lower) t.character = static_cast<char32_t>(std::towlower(wide));
        // Looks at the character after the conversions above: combined with LowerCase, capitals
        // shrink as well; combined with UpperCase, nothing is left to shrink. A relative size of 1
        // becomes 0.8, an absolute 40 becomes 32.
        if (smallCaps && t.kind == TokenKind::Character && std::iswlower(static_cast<wint_t>(t.character))) {
            t.character = static_cast<char32_t>(std::towupper(static_cast<wint_t>(t.character)));
            t.size *= SmallCapsScale;
        }
    }
    return tokens;
}

const std::string& Text::Family() const {
    // Static because the function returns a reference, which needs a string that outlives the
    // call.
    static const std::string defaultFamily = render::FontLibrary::DefaultFamily;
    return _font.empty() ? defaultFamily : _font;
}

// Collects everything the layout needs for a given rectangle. The font size is the fixed one;
// callers replace it when auto-sizing.
TextSettings Text::Settings(const Rect& rect) const {
    render::FontLibrary& fonts = render::FontLibrary::Current();
    TextSettings s;
    s.regular = &fonts.Get(Family(), false);
    s.bold = &fonts.Get(Family(), true);
    s.spriteSheet = _spriteSheet ? _spriteSheet.get() : UiSystem::Current().DefaultSpriteSheet().get();
    s.fontSize = _fontSize;
    s.wrap = _wrap;
    s.alignment = _alignment;
    s.justified = _justified;
    s.rightToLeft = _rightToLeft;
    s.kerning = _kerning;
    s.characterSpacing = _characterSpacing;
    s.wordSpacing = _wordSpacing;
    s.lineSpacing = _lineSpacing;
    s.paragraphSpacing = _paragraphSpacing;
    // The rectangle less the margins, measured from the lower left. A width of 200 with 10 on each
    // side leaves 180; margins larger than the rectangle leave 0, not a negative size.
    s.area = {rect.x + _margins.left, rect.y + _margins.bottom,
              std::max(0.0f, rect.width - _margins.Horizontal()),
              std::max(0.0f, rect.height - _margins.Vertical())};
    return s;
}

// Besides the text's own changes, a new size of the rectangle or a new version of the style sheet
// calls for a layout. Moving the rectangle does not.
bool Text::NeedsRegeneration() const {
    return _dirty || Transform().GetRect().Size() != _laidOutSize ||
           _laidOutStyles != UiSystem::Current().Styles().Version();
}

void Text::ForceMeshUpdate() {
    const Rect rect = Transform().GetRect();
    const auto tokens = Tokens();
    TextSettings settings = Settings(rect);
    // The size is searched for first, with the same tokens and area, and the final run then uses
    // the size found.
    if (_autoSize) settings.fontSize = TextLayout::FindAutoSize(tokens, settings, _fontSizeMin, _fontSizeMax);
    _info = TextLayout::Run(tokens, settings);
    // All the marks NeedsRegeneration checks are set before the event, so a listener that calls
    // GetTextInfo gets this layout instead of starting another.
    _dirty = false;
    _laidOutSize = rect.Size();
    _laidOutStyles = UiSystem::Current().Styles().Version();
    // Part of the key of the composed texture, which therefore counts as stale from here on.
    ++_layoutVersion;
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

// Measures in a separate run and leaves _info alone. The margins come off the width before
// wrapping and are added to the result: a width of 200 with 10 on each side wraps at 180.
Vector2 Text::GetPreferredValues(float width) const {
    const auto tokens = Tokens();
    TextSettings settings = Settings({0, 0, width, 1e6f});
    settings.area = {0, 0, std::max(0.0f, width - _margins.Horizontal()), 1e6f};
    // With auto-size the text asks for the room its largest size needs; the layout shrinks it
    // later if it gets less.
    settings.fontSize = _autoSize ? _fontSizeMax : _fontSize;
    settings.alignment = TextAnchor::UpperLeft;
    const TextInfo info = TextLayout::Run(tokens, settings);
    return {info.contentSize.x + _margins.Horizontal(), info.contentSize.y + _margins.Vertical()};
}

float Text::PreferredWidth() const {
    const auto tokens = Tokens();
    TextSettings settings = Settings({0, 0, 1e6f, 1e6f});
    // Without wrapping the longest line decides the width.
    settings.wrap = false;
    settings.fontSize = _autoSize ? _fontSizeMax : _fontSize;
    return TextLayout::Run(tokens, settings).contentSize.x + _margins.Horizontal();
}

float Text::PreferredHeight() const {
    // Depends on the current width, so the width has to be settled before the height is asked for.
    return GetPreferredValues(Transform().GetRect().width).y;
}

std::string Text::EscapeRichText(std::string_view text) {
    return RichText::Escape(text);
}

Event<Text&>& Text::TextChanged() {
    return UiSystem::Current().TextChanged;
}

// Draws from the layout already held in _info and does not bring it up to date itself.
void Text::Draw(render::Painter& painter, const Rect&) const {
    const float pixelScale = painter.PixelScale().y;
    // The scale is a divisor when the run is mapped back to local units.
    if (pixelScale <= 0) return;
    ComposeRun(pixelScale);
    if (const auto& texture = _run.texture) {
        const Rect source{0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
        painter.DrawImage(texture, source, _run.local, Color::White());
    }
    DrawSprites(painter);
}

// Tells once per change that the text would look different from its last composed or reported
// state. The pixel scale is taken from the last run, so a change of scale alone does not count.
// Before the first composition there is nothing to compare with.
bool Text::TakeLookChange() {
    if (!_run.built) return false;
    const RunKey key{_layoutVersion,      _run.key.pixelScale, DrawColor(),    _gradientEnabled,
                     EffectiveGradient(), _style,              _geometryOrder, _material};
    if (key == _run.reported) return false;
    _run.reported = key;
    return true;
}

void Text::ComposeRun(float pixelScale) const {
    const RunKey key{_layoutVersion,      pixelScale, DrawColor(),    _gradientEnabled,
                     EffectiveGradient(), _style,     _geometryOrder, _material};
    if (_run.built && _run.key == key) return;
    _run.built = true;
    _run.key = key;
    // What is composed now needs no report from TakeLookChange.
    _run.reported = key;
    const Color base = key.color;
    // Glyphs beyond the raster cap are composed smaller and the run is scaled up when drawn.
    float largest = 0;
    for (const CharacterInfo& c : _info.characters) {
        if (c.kind == TextElementKind::Character && c.isVisible) largest = std::max(largest, c.size);
    }
    // largest stays 0 when no character is visible, and the division below is then not reached.
    float scale = pixelScale;
    if (largest * scale > render::Font::MaxRasterSize) scale = render::Font::MaxRasterSize / largest;

    // Placed in run pixels first (y down, origin at the text's local origin), then shifted.
    render::FontLibrary& fonts = render::FontLibrary::Current();
    std::vector<render::RunGlyph> glyphs;
    std::vector<Vector2> corners;
    std::vector<render::RunBar> bars;
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    auto extend = [&](float left, float top, float right, float bottom) {
        x0 = std::min(x0, left);
        y0 = std::min(y0, top);
        x1 = std::max(x1, right);
        y1 = std::max(y1, bottom);
    };
    for (const CharacterInfo& c : _info.characters) {
        if (c.kind != TextElementKind::Character || !c.isVisible) continue;
        render::Font& font = fonts.Get(Family(), c.bold);
        const int pixelSize = std::max(1, static_cast<int>(std::lround(c.size * scale)));
        const render::Glyph* glyph = font.GetGlyph(c.character, pixelSize, c.italic);
        // A character without a glyph leaves its gap in the line but draws nothing.
        if (!glyph) continue;
        // The origin is in layout units and is scaled, while left and top are already pixels of
        // the rasterised glyph. The layout's y runs up and the run's y down: an origin y of 10 at
        // scale 2 with a top of 15 gives -35.
        const Vector2 corner{c.origin.x * scale + glyph->left, -c.origin.y * scale - glyph->top};
        render::RunGlyph g;
        g.glyph = glyph;
        // The character's layout box, not the outline of its bitmap. Its upper edge comes from
        // topRight because y is flipped.
        g.box = {c.bottomLeft.x * scale, -c.topRight.y * scale, (c.topRight.x - c.bottomLeft.x) * scale,
                 (c.topRight.y - c.bottomLeft.y) * scale};
        if (c.hasColor) {
            // A colour tag replaces the colour and the gradient; the text's alpha still caps it.
            const Color tagged{c.color.r, c.color.g, c.color.b, std::min(c.color.a, base.a)};
            g.topLeft = g.topRight = g.bottomLeft = g.bottomRight = tagged;
        } else {
            // Without a colour tag the gradient tints the text's colour channel by channel: 0.5
            // times 0.8 gives 0.4.
            auto times = [&](Color k) {
                return Color{k.r * base.r, k.g * base.g, k.b * base.b, k.a * base.a};
            };
            g.topLeft = times(key.corners.topLeft);
            g.topRight = times(key.corners.topRight);
            g.bottomLeft = times(key.corners.bottomLeft);
            g.bottomRight = times(key.corners.bottomRight);
        }
        extend(corner.x, corner.y, corner.x + glyph->source.width, corner.y + glyph->source.height);
        glyphs.push_back(g);
        corners.push_back(corner);
    }
    const bool underline = HasStyle(_style, FontStyle::Underline);
    const bool strike = HasStyle(_style, FontStyle::Strikethrough);
    for (const LineInfo& line : _info.lines) {
        if ((!underline && !strike) || line.characterCount == 0) continue;
        // The first character of the line sets the thickness and height of its bars, which keeps a
        // bar straight across mixed sizes. An empty line has no such character and is skipped
        // above.
        const float size = _info.characters[line.firstCharacter].size;
        // 5% of the size, but at least one pixel of the run, so small text does not lose its line.
        const float thickness = std::max(1.0f / scale, size * 0.05f);
        auto bar = [&](float baselineOffset) {
            const Rect r{line.left * scale, -(line.baseline + baselineOffset + thickness) * scale,
                         line.width * scale, thickness * scale};
            extend(r.x, r.y, r.x + r.width, r.y + r.height);
            bars.push_back({r, base});
        };
        if (underline) bar(-size * 0.12f);
        if (strike) bar(size * 0.28f);
    }
    if (glyphs.empty() && bars.empty()) {
        // Drops the old picture so that Draw paints no image. The key is already stored, so the
        // empty result is cached too.
        _run.texture.reset();
        return;
    }
    const float em = _info.fontSize * scale;
    const int margin = render::GlyphRun::Margin(_material, em);
    // Rounds outwards to whole pixels and adds the margin on every side. For x from 3.4 to 20.2
    // with a margin of 2, the origin is 1 and the width 21 - 1 + 2 = 22.
    const float originX = std::floor(x0) - margin, originY = std::floor(y0) - margin;
    const int width = static_cast<int>(std::ceil(x1) - originX) + margin;
    const int height = static_cast<int>(std::ceil(y1) - originY) + margin;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        // Glyph bitmaps land on whole pixels; boxes and bars keep their fractions.
        glyphs[i].x = static_cast<int>(std::lround(corners[i].x - originX));
        glyphs[i].y = static_cast<int>(std::lround(corners[i].y - originY));
        glyphs[i].box.x -= originX;
        glyphs[i].box.y -= originY;
    }
    for (auto& bar : bars) {
        bar.rect.x -= originX;
        bar.rect.y -= originY;
    }
    if (_geometryOrder == GeometrySortingOrder::Reverse) std::reverse(glyphs.begin(), glyphs.end());
    _run.texture =
        render::GlyphRun::Compose(width, height, glyphs, bars, _material, em, base.a, _run.texture);
    // Back to local units with y up. An originY of -20 and a height of 30 at scale 2 give a bottom
    // of -5 and a height of 15. Dividing by scale, not pixelScale, is what enlarges a run that was
    // composed smaller.
    _run.local = {originX / scale, -(originY + height) / scale, width / scale, height / scale};
}

void Text::DrawSprites(render::Painter& painter) const {
    const float pixelScale = painter.PixelScale().y;
    // Sprites keep their own colours and take only the alpha from the text, so they fade along
    // with it.
    const float alpha = DrawColor().a;
    for (const CharacterInfo& c : _info.characters) {
        if (c.kind != TextElementKind::Sprite || !c.sprite) continue;
        const Rect local{c.bottomLeft.x, c.bottomLeft.y, c.topRight.x - c.bottomLeft.x,
                         c.topRight.y - c.bottomLeft.y};
        // The source is chosen for the size in pixels at which the sprite will appear.
        const auto [texture, source] =
            c.sprite->Resolve({local.width * pixelScale, local.height * pixelScale});
        if (texture) painter.DrawImage(texture, source, local, {1, 1, 1, alpha});
    }
}

void Text::OnEnable() {
    Graphic::OnEnable();
    UiSystem::Current().Register(*this);
    // Lays the text out afresh, since its surroundings may have changed while it was disabled.
    SetDirty();
}

void Text::OnDisable() {
    Graphic::OnDisable();
    UiSystem::Current().Unregister(*this);
}

}  // namespace engine::ui
