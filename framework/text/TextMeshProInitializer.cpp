/*
 * Turns stored settings into a configured UI text. Start calls Create, which obtains the text
 * component, picks the font and look from the shared table, then copies the remaining settings
 * across. The setters store their value first and touch the component only if it exists, so values
 * given early are picked up by Create and later ones apply at once.
 */
#include "framework/text/TextMeshProInitializer.h"

#include "engine/scene/Resources.h"
#include "framework/core/Debugger.h"
#include "framework/text/TextMeshProInitializerData.h"

namespace framework {

void TextMeshProInitializer::Start() {
    BaseComponent::Start();
    Create();
}

void TextMeshProInitializer::SetText(std::string text) {
    _text = std::move(text);
    // Before Create the text is only stored, and TextChanged is not raised for it.
    if (!_textMesh) return;
    _textMesh->SetText(_text);
    TextChanged.Raise(*this, *_textMesh);
}

void TextMeshProInitializer::SetSize(float size) {
    // Stored even when the component exists, so a later Create applies this size and not the old
    // one.
    fontSize = size;
    if (_textMesh) _textMesh->SetFontSize(size);
}

void TextMeshProInitializer::Create() {
    // Reuses a text component already on the object, so calling Create again reconfigures it
    // instead of adding a second one.
    engine::ui::Text& text = *GetGameObject().GetOrAddComponent<engine::ui::Text>();
    // Assigned before the table checks: after a failed lookup TextMesh() is still set, and SetText
    // still writes through and raises TextChanged although Created was not raised.
    _textMesh = &text;
    const std::string where = "TextMeshProInitializer on " + GetGameObject().Path() + ": ";
    const auto data =
        engine::Resources::Load<TextMeshProInitializerData>(TextMeshProInitializerData::ResourcePath);
    if (!data) {
        Debugger::LogWarning(where + "the font table \"" + TextMeshProInitializerData::ResourcePath +
                             "\" is missing");
        return;
    }
    // The index comes from scene settings, so both ends are checked before the cast to an unsigned
    // type: with two entries only 0 and 1 pass, and -1 stops here.
    if (fontIndex < 0 || fontIndex >= static_cast<int>(data->datas.size())) {
        Debugger::LogWarning(where + "font index " + std::to_string(fontIndex) +
                             " is outside the font table of " + std::to_string(data->datas.size()) +
                             " entries");
        return;
    }
    const TextMeshProFontData& entry = data->datas[static_cast<std::size_t>(fontIndex)];
    text.SetFontFamily(entry.font);
    auto material = entry.materials.find(materialName);
    // An unknown look falls back quietly; the warning below appears only when "Default" is missing
    // too.
    if (material == entry.materials.end()) material = entry.materials.find("Default");
    if (material == entry.materials.end()) {
        Debugger::LogWarning(where + "font entry " + std::to_string(fontIndex) + " has neither the look \"" +
                             materialName + "\" nor \"Default\"");
        return;
    }
    text.SetMaterial(material->second);

    text.SetRightToLeft(isRightToLeftText);
    // Writes to the component directly, so the initial text is announced by Created and not by
    // TextChanged.
    text.SetText(_text);
    if (!disableColorSetting) text.SetColor(color);
    text.SetStyle(fontStyle);
    text.SetFontSize(fontSize);
    text.SetAutoSize(enableAutoSizing);
    text.SetFontSizeRange(fontSizeMin, fontSizeMax);
    text.SetVertexGradientEnabled(enableVertexGradient);
    // Set before the colour mode step below, which reads the preset back from the component and is
    // skipped when there is none.
    text.SetGradientPreset(colorGradientPreset);
    text.SetColorGradient(colorGradient);
    text.SetOverrideColorTags(overrideColorTags);
    text.SetCharacterSpacing(characterSpacing);
    text.SetWordSpacing(wordSpacing);
    text.SetLineSpacing(lineSpacing);
    text.SetParagraphSpacing(paragraphSpacing);
    text.SetAlignment(alignment);
    text.SetWrapping(enableWordWrapping);
    text.SetMargins(margin);
    text.SetGeometryOrder(geometrySortingOrder);
    text.SetRichTextEnabled(richText);
    text.SetRaycastTarget(raycastTarget);
    text.SetMaskable(maskable);
    text.SetParseControlCharacters(parseCtrlCharacters);
    text.SetUseVisibleDescender(visibleDescender);
    text.SetKerning(enableKerning);
    text.SetExtraPadding(extraPadding);
    // The preset is shared: its mode changes for every text that uses it.
    if (text.GradientPreset()) text.GradientPreset()->colorMode = colorMode;
    // Raised last, so subscribers see a fully configured component; each further successful Create
    // raises it again.
    Created.Raise(*this, text);
}

}  // namespace framework
