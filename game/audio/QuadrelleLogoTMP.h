#pragma once

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "framework/core/BaseComponent.h"

namespace game {

// The two-line game logo: each line gets its text, a vertical gradient, a white outline, a thicker
// face and a soft shadow beneath, on its own copy of the font material. Styled when created.
class QuadrelleLogoTMP : public framework::BaseComponent {
public:
    struct LineStyle {
        const char* text;
        engine::Color gradientTop;
        engine::Color gradientBottom;
        float outlineWidth;
        float faceDilate;
        float underlayAlpha;
        engine::Vector2 underlayOffset;
        float underlaySoftness;
    };
    static constexpr LineStyle Top{"QUADRELLE",
                                   engine::Color::FromBytes(0x5D, 0xB7, 0xFF),
                                   engine::Color::FromBytes(0x16, 0x61, 0xB4),
                                   0.25f,
                                   0.05f,
                                   160 / 255.0f,
                                   engine::Vector2{0.08f, -0.08f},
                                   0.4f};
    static constexpr LineStyle Bottom{"Word Game",
                                      engine::Color::FromBytes(0xB6, 0xBE, 0xC8),
                                      engine::Color::FromBytes(0x6E, 0x77, 0x83),
                                      0.22f,
                                      0.03f,
                                      120 / 255.0f,
                                      engine::Vector2{0.06f, -0.06f},
                                      0.35f};

    // Set by the scene.
    engine::Ref<engine::ui::Text> topTitle;
    engine::Ref<engine::ui::Text> subTitle;

    // A missing text is skipped.
    static void StyleTop(engine::ui::Text* text) { Style(text, Top); }
    static void StyleBottom(engine::ui::Text* text) { Style(text, Bottom); }

protected:
    void Awake() override;

private:
    static void Style(engine::ui::Text* text, const LineStyle& style);
};

}  // namespace game
