#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseUIComponent.h"
#include "framework/zui/UIElementsGroup.h"
#include "game/ui/DotAnimation.h"

namespace game {

// The global waiting overlay around purchases and event claims: a caption with cycling dots over
// the screen, shown and hidden through the transition layer; while shown it takes every tap. Show
// and Hide do nothing when no overlay exists.
class Loading : public framework::BaseUIComponent {
public:
    // Above every scene's popups and the ad break, below the platform's own sheets and ads.
    static constexpr int SortingOrder = 25000;

    static void Show();
    static void Hide();
    // Whether the overlay's group was last asked to be visible.
    static bool IsShown();

    // Set by the scene. The caption's scene text is the base text of the dots.
    engine::Ref<engine::ui::Text> text;
    engine::Ref<framework::zui::UIElementsGroup> group;
    engine::Ref<DotAnimation> dotAnimation;

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
