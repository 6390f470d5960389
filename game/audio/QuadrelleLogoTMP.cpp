/*
 * Gives the two scene texts their fixed wording and look when the component wakes. Both pass
 * through one routine fed by a constant style record, so the lines differ only in their record's
 * values.
 */
#include "game/audio/QuadrelleLogoTMP.h"

#include "engine/render/FontMaterial.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/VertexGradient.h"

namespace game {

void QuadrelleLogoTMP::Awake() {
    StyleTop(topTitle.Get());
    StyleBottom(subTitle.Get());
}

void QuadrelleLogoTMP::Style(engine::ui::Text* text, const LineStyle& style) {
    if (!text) return;
    text->SetText(style.text);
    text->SetWrapping(false);
    text->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
    text->SetVertexGradientEnabled(true);
    text->SetColorGradient(engine::ui::VertexGradient::Vertical(style.gradientTop, style.gradientBottom));
    // A copy of the text's material, so no other text changes with the logo.
    engine::render::FontMaterial material = text->Material();
    material.outlineWidth = style.outlineWidth;
    material.outlineColor = engine::Color::White();
    material.faceDilate = style.faceDilate;
    material.underlay = true;
    // Black at the style's own opacity: 160 / 255 is about 0.63 for the top line, 120 / 255 about
    // 0.47 for the bottom.
    material.underlayColor = engine::Color::Black().WithAlpha(style.underlayAlpha);
    material.underlayOffset = style.underlayOffset;
    material.underlaySoftness = style.underlaySoftness;
    text->SetMaterial(material);
}

}  // namespace game
