#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"
#include "framework/ui/BaseUIComponent.h"

namespace game {

// The global waiting overlay around purchases and event claims: a caption over the screen that
// Show and Hide switch on and off. Both do nothing when the scene has no overlay.
class Loading : public framework::BaseUIComponent {
public:
    static void Show();
    static void Hide();
    static bool IsShown();

    // The overlay's object that is shown and hidden (a child, so this component wakes with the
    // scene); set by the scene.
    engine::Ref<engine::GameObject> group;

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
