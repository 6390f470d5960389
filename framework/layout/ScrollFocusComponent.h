#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/ScrollRect.h"
#include "framework/core/BaseComponent.h"

namespace framework {

// Scrolls a scroll view smoothly so that an item ends up centred.
class ScrollFocusComponent : public BaseComponent {
public:
    // Set by the scene. Axis 0 is horizontal, anything else vertical.
    void SetScrollRect(engine::ui::ScrollRect* scrollRect) { _scrollRect = scrollRect; }
    void SetAxis(int axis) { _axis = axis; }
    void SetDuration(float seconds) { _duration = seconds; }

    // A routine for the caller to run: a frame later it starts the scroll (after 0.1 s, over the
    // duration, easing out), stopping any scroll it started before, whose completion then never
    // comes. `completed` (may be empty) runs when the scroll arrives; never without a scroll view.
    engine::Routine SetScrollNormalize(engine::RectTransform& item, std::function<void()> completed);

    bool IsScrolling() const { return _tweener.IsActive(); }

private:
    static engine::Routine Focus(engine::Ref<ScrollFocusComponent> self,
                                 engine::Ref<engine::RectTransform> item, std::function<void()> completed);

    engine::Ref<engine::ui::ScrollRect> _scrollRect;
    int _axis = 1;
    float _duration = 0.2f;
    engine::tween::TweenHandle _tweener;
};

}  // namespace framework
