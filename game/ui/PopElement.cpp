#include "game/ui/PopElement.h"

namespace game {

framework::zui::UIElement* AddPop(engine::GameObject& object) {
    auto* element = object.AddComponent<framework::zui::UIElement>();
    element->visible = false;
    // No holder: the element applies its own starting state.
    element->menuDependent = false;
    element->movementSection.useSection = false;
    element->scaleSection.useSection = true;
    element->scaleSection.wantedVectorValue = {0, 0, 1};
    element->showingDuration = 0.35f;
    element->hidingDuration = 0.2f;
    return element;
}

}  // namespace game
