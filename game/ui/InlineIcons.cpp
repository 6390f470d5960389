/*
 * Builds a pool of hidden image children on the text's object and hands it to a sprite manager
 * added beside the text, which is returned for setting the text.
 */
#include "game/ui/InlineIcons.h"

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

namespace game {

framework::TextMeshProSpriteManager* AddInlineIcons(engine::ui::Text& text, int icons) {
    engine::GameObject& owner = text.GetGameObject();
    std::vector<engine::ui::Image*> overlays;
    for (int i = 0; i < icons; ++i) {
        engine::GameObject* object = engine::GameObject::Create("InlineIcon" + std::to_string(i), &owner);
        auto* image = object->AddComponent<engine::ui::Image>();
        image->SetPreserveAspect(true);
        // The overlays lie over the text, so they must not take the pointer from what is beneath.
        image->SetRaycastTarget(false);
        // Hidden until an icon is placed over its tag.
        object->SetActive(false);
        overlays.push_back(image);
    }
    auto* manager = owner.AddComponent<framework::TextMeshProSpriteManager>();
    manager->SetTextComponent(&text);
    manager->SetImages(overlays);
    return manager;
}

}  // namespace game
