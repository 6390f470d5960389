/*
 * Assembles the level's gear as a single object: a themed picture, a tap target and the settings
 * component, which goes back to the caller. The picture is drawn in white so that one sprite
 * serves both themes, with the colour laid over it at run time.
 */
#include "game/scenes/LevelSettingsButton.h"

#include <string>

#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/scenes/LevelTemplates.h"
#include "game/theme/ThemedImageColor.h"
#include "game/ui/SettingsButton.h"
#include "game/ui/UIButtonAnimationComponent.h"

namespace game {
namespace {

// White, so that the theme tints it: a toothed wheel with a hole.
const std::string Gear =
    "<svg xmlns='http://www.w3.org/2000/svg' width='96' height='96' viewBox='0 0 96 96'>"
    "<g fill='white'><circle cx='48' cy='48' r='27'/>"
    "<rect x='41' y='7' width='14' height='20' rx='4'/><rect x='41' y='69' width='14' height='20' rx='4'/>"
    "<rect x='7' y='41' width='20' height='14' rx='4'/><rect x='69' y='41' width='20' height='14' rx='4'/>"
    "<g transform='rotate(45 48 48)'>"
    "<rect x='41' y='7' width='14' height='20' rx='4'/><rect x='41' y='69' width='14' height='20' rx='4'/>"
    "<rect x='7' y='41' width='20' height='14' rx='4'/><rect x='69' y='41' width='20' height='14' rx='4'/>"
    "</g></g><circle cx='48' cy='48' r='12' fill='black' fill-opacity='0.4'/></svg>";

}  // namespace

SettingsButton* BuildLevelSettingsButton(engine::GameObject* parent) {
    engine::GameObject* gear = engine::GameObject::Create("SettingsButton", parent);
    gear->Transform().SetSizeDelta({76, 76});
    // With a centred pivot the 76 unit box spans 404 to 480 across and 878 to 954 up from its
    // anchor, so a larger size needs a smaller offset to keep the same outer margins.
    gear->Transform().SetAnchoredPosition({442, 916});
    auto* image = gear->AddComponent<engine::ui::Image>();
    image->SetSprite(engine::render::Sprite::FromSvg("level_gear", Gear));
    // The starting colour equals the light one given to ThemedImageColor below, so change both
    // together.
    image->SetColor(level_templates::Ink);
    auto* themed = gear->AddComponent<ThemedImageColor>();
    themed->light = level_templates::Ink;
    themed->dark = level_templates::Chalk;
    gear->AddComponent<engine::ui::Button>();
    auto* button = gear->AddComponent<SettingsButton>();
    gear->AddComponent<UIButtonAnimationComponent>();
    return button;
}

}  // namespace game
