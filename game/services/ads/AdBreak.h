#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Prefab.h"
#include "framework/ui/BaseUIComponent.h"
#include "framework/zui/UIElementsGroup.h"

namespace game {

// The one-second screen before an interstitial that tells the player an ad is coming.
class AdBreak : public framework::BaseUIComponent {
public:
    // Shows the screen's group, animated, when it is hidden.
    void Show();
    // Hides it at once when it is shown.
    void Hide();
    bool IsShown() const;

    // The screen, full size over its parent: a backdrop that fades in and a card that grows in,
    // saying an ad is next.
    static engine::Prefab MakePrefab();

    // The transition group of the screen's elements; set by the prefab.
    engine::Ref<framework::zui::UIElementsGroup> group;
};

}  // namespace game
