/*
 * Builds the font table that text initializers look up and registers it as a loadable asset.
 * Register first makes the serif family known to the font library when its files are found, then
 * stores a factory under ResourcePath. Authored is that factory, and its entry order matters
 * because initializers choose a font by position.
 */
#include "framework/text/TextMeshProInitializerData.h"

#include "engine/render/FontLibrary.h"
#include "engine/scene/Resources.h"

namespace framework {

std::shared_ptr<TextMeshProInitializerData> TextMeshProInitializerData::Authored() {
    engine::render::FontMaterial plain;
    engine::render::FontMaterial outline;
    outline.name = "Outline";
    outline.outlineWidth = 0.2f;
    outline.outlineColor = engine::Color::FromBytes(30, 30, 34);
    engine::render::FontMaterial shadow;
    shadow.name = "Shadow";
    shadow.underlay = true;
    shadow.underlayOffset = {0.5f, -0.5f};
    shadow.underlaySoftness = 0.3f;

    auto data = std::make_shared<TextMeshProInitializerData>();
    // Index 0, the initializers' default, and the only entry with all three looks.
    data->datas.push_back({engine::render::FontLibrary::DefaultFamily,
                           {{"Default", plain}, {"Outline", outline}, {"Shadow", shadow}}});
    // Index 1 has just "Default", so asking it for "Outline" gives the plain look. The name must
    // match the family registered below.
    data->datas.push_back({"DejaVuSerif", {{"Default", plain}}});
    return data;
}

void TextMeshProInitializerData::Register() {
    const std::string regular = engine::render::FontLibrary::FindFontFile("DejaVuSerif.ttf");
    const std::string bold = engine::render::FontLibrary::FindFontFile("DejaVuSerif-Bold.ttf");
    // The family needs both weights; if either file is missing it is not registered, yet the table
    // still lists it.
    if (!regular.empty() && !bold.empty()) {
        engine::render::FontLibrary::Current().RegisterFamily("DejaVuSerif", regular, bold);
    }
    engine::Resources::RegisterAsset<TextMeshProInitializerData>(ResourcePath, [] { return Authored(); });
}

}  // namespace framework
