#pragma once

#include "engine/core/Ref.h"
#include "framework/core/BaseComponent.h"
#include "game/ui/TransitionComponent.h"

namespace game {

// The scene fade: a cover over the whole screen, shown before a scene change and hidden after.
class Fade : public framework::BaseComponent {
public:
    // Set by the scene.
    engine::Ref<TransitionComponent> transition;

    // Null when the scene set none.
    ITransition* Transition() const { return transition.Get(); }
};

}  // namespace game
