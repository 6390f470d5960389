#pragma once

#include "engine/core/Ref.h"
#include "framework/core/BaseComponent.h"
#include "framework/zui/UIElementsGroup.h"

namespace game {

// A group of the transition layer shown or hidden only when its state would change, so asking for
// the state it already has raises nothing.
class UIElementGroupAnimationComponent : public framework::BaseComponent {
public:
    // Set by the scene.
    engine::Ref<framework::zui::UIElementsGroup> group;

    framework::zui::UIElementsGroup* Group() const { return group.Get(); }
    void Show(bool immediate, bool trivial);
    void Hide(bool immediate, bool trivial);

private:
    void Change(bool visible, bool immediate, bool trivial);
};

}  // namespace game
