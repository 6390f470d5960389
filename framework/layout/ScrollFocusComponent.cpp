/*
 * Scrolls a view to an item by way of a routine that starts a tween. SetScrollNormalize() only
 * packs the arguments; Focus() waits a frame, stops the previous tween, measures the target and
 * keeps the new handle in _tweener, which IsScrolling() reads.
 */
#include "framework/layout/ScrollFocusComponent.h"

#include "engine/tween/UiTweens.h"
#include "engine/ui/RectTransform.h"
#include "framework/extensions/ScrollRectExtensions.h"

namespace framework {

engine::Routine ScrollFocusComponent::SetScrollNormalize(engine::RectTransform& item,
                                                         std::function<void()> completed) {
    return Focus(engine::Ref<ScrollFocusComponent>(this), engine::Ref<engine::RectTransform>(&item),
                 std::move(completed));
}

engine::Routine ScrollFocusComponent::Focus(engine::Ref<ScrollFocusComponent> self,
                                            engine::Ref<engine::RectTransform> item,
                                            std::function<void()> completed) {
    co_yield nullptr;
    // The component, the scroll view or the item may be gone after the wait; then nothing scrolls
    // and completed is not called.
    if (self && self->_scrollRect && item) {
        self->_tweener.Kill();
        engine::ui::ScrollRect& scroll = *self->_scrollRect;
        const int axis = self->_axis == 0 ? 0 : 1;
        const float target = ScrollRectExtensions::GetNormalizedPosition(scroll, *item, axis);
        engine::tween::TweenHandle tween =
            axis == 0 ? engine::tween::ScrollHorizontal(scroll, target, self->_duration)
                      : engine::tween::ScrollVertical(scroll, target, self->_duration);
        // The callback captures the reference because the tween can outlast the component. The
        // handle is cleared first, so completed already finds it empty.
        tween.SetEase(engine::tween::Ease::OutQuad).SetDelay(0.1).OnComplete([self, completed] {
            if (self) self->_tweener = {};
            if (completed) completed();
        });
        self->_tweener = tween;
    }
    co_yield nullptr;
}

}  // namespace framework
