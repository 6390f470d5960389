#pragma once

#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/Text.h"
#include "engine/ui/VertexGradient.h"
#include "framework/core/BaseComponent.h"

namespace framework {

// Builds its text component when it starts, from the settings below and the shared font table
// (the font by index, the look by name, "Default" when the name is missing). Before that, Text
// only stores; after it, Text writes through and raises TextChanged every time.
class TextMeshProInitializer : public BaseComponent {
public:
    // Raised once the text component is built, and after each write to it.
    engine::Event<TextMeshProInitializer&, engine::ui::Text&> Created;
    engine::Event<TextMeshProInitializer&, engine::ui::Text&> TextChanged;

    // Settings, set by the scene before the component starts.
    int fontIndex = 0;
    std::string materialName = "Default";
    bool isRightToLeftText = false;
    engine::ui::FontStyle fontStyle = engine::ui::FontStyle::Normal;
    float fontSize = 36;
    bool enableAutoSizing = false;
    float fontSizeMin = 18;
    float fontSizeMax = 150;
    engine::Color color = engine::Color::White();
    bool enableVertexGradient = false;
    std::shared_ptr<engine::ui::ColorGradientPreset> colorGradientPreset;
    engine::ui::ColorMode colorMode = engine::ui::ColorMode::FourCornersGradient;
    engine::ui::VertexGradient colorGradient;
    bool overrideColorTags = false;
    float characterSpacing = 0, wordSpacing = 0, lineSpacing = 0, paragraphSpacing = 0;
    engine::ui::TextAnchor alignment = engine::ui::TextAnchor::UpperLeft;
    bool enableWordWrapping = false;
    engine::ui::RectOffset margin;
    engine::ui::GeometrySortingOrder geometrySortingOrder = engine::ui::GeometrySortingOrder::Normal;
    bool richText = true;
    bool raycastTarget = true;
    bool maskable = true;
    bool parseCtrlCharacters = true;
    bool visibleDescender = true;
    bool enableKerning = false;
    bool extraPadding = false;
    // Leaves the text component's own colour alone.
    bool disableColorSetting = false;

    const std::string& GetText() const { return _text; }
    void SetText(std::string text);
    float Size() const { return fontSize; }
    void SetSize(float size);

    // The text component, none until Create built it.
    engine::ui::Text* TextMesh() const { return _textMesh.Get(); }
    // Builds the text component. A missing font table, font entry or look stops it with a
    // warning; Created is then not raised and the later settings are not applied.
    void Create();

protected:
    void Start() override;

private:
    std::string _text;
    engine::Ref<engine::ui::Text> _textMesh;
};

}  // namespace framework
