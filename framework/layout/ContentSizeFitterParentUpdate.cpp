/*
 * Defers a recalculation of the parent's content size fitter. Both layout passes call
 * ScheduleRefresh(), which starts a routine unless one is running; the routine waits, toggles the
 * fitter and records the frame number, and that number makes ScheduleRefresh() ignore further
 * layout calls in the same frame.
 */
#include "framework/layout/ContentSizeFitterParentUpdate.h"

#include "engine/loop/Time.h"
#include "engine/routines/Routine.h"
#include "engine/ui/RectTransform.h"

namespace framework {

engine::ui::ContentSizeFitter* ContentSizeFitterParentUpdate::ParentFitter() {
    if (!_parentRect) {
        engine::GameObject* parent = GetGameObject().Parent();
        if (!parent) return nullptr;
        _parentRect = &parent->Transform();
    }
    if (!_parentContentSizeFitter) {
        // Searched again for as long as none is found, so a fitter added to the parent later is
        // picked up.
        _parentContentSizeFitter = _parentRect->GetComponent<engine::ui::ContentSizeFitter>();
    }
    return _parentContentSizeFitter.Get();
}

void ContentSizeFitterParentUpdate::ScheduleRefresh() {
    if (!ParentFitter() || _pending.IsRunning() || !GetGameObject().ActiveInHierarchy()) return;
    if (engine::Time::FrameCount() == _refreshedFrame) return;
    _pending = StartRoutine(Refresh(engine::Ref<ContentSizeFitterParentUpdate>(this)));
}

engine::Routine ContentSizeFitterParentUpdate::Refresh(engine::Ref<ContentSizeFitterParentUpdate> self) {
    co_yield nullptr;
    // The component may have been destroyed during the wait, which is why the routine holds a
    // reference instead of using this.
    if (!self) co_return;
    if (engine::ui::ContentSizeFitter* fitter = self->ParentFitter()) {
        // Toggling makes the fitter mark its layout for the rebuild later in this frame.
        fitter->SetEnabled(false);
        fitter->SetEnabled(true);
    }
    self->_refreshedFrame = engine::Time::FrameCount();
    self->_pending = {};
}

}  // namespace framework
