#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiParticleEmitter.h"
#include "framework/ui/BaseUIComponent.h"
#include "framework/zui/UIElement.h"

namespace game {

// Draws the eye to something: plays its particles (unless they already play) and replays the show
// transition of its element (and any key-frame animation on it).
class ShakeComponent : public framework::BaseUIComponent {
public:
    engine::Event<> Executed;

    // Set by the scene; either may be empty.
    engine::Ref<framework::zui::UIElement> element;
    engine::Ref<engine::ui::UiParticleEmitter> particle;

    void Execute();
    // Takes the element on the same object, when it has one.
    void AddElement();
};

}  // namespace game
