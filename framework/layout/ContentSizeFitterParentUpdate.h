#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/routines/RoutineHandle.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutInterfaces.h"
#include "framework/ui/BaseUIComponent.h"

namespace framework {

// Makes the parent's content size fitter recompute one frame after this widget's layout ran, for
// a parent whose size depends on a child that is not in its layout. One refresh is pending at a
// time, and the rebuild a refresh itself causes does not schedule another.
class ContentSizeFitterParentUpdate : public BaseUIComponent, public engine::ui::ILayoutController {
public:
    void SetLayoutHorizontal() override { ScheduleRefresh(); }
    void SetLayoutVertical() override { ScheduleRefresh(); }
    bool IsRefreshPending() const { return _pending.IsRunning(); }

private:
    engine::ui::ContentSizeFitter* ParentFitter();
    void ScheduleRefresh();
    static engine::Routine Refresh(engine::Ref<ContentSizeFitterParentUpdate> self);

    engine::Ref<engine::RectTransform> _parentRect;
    engine::Ref<engine::ui::ContentSizeFitter> _parentContentSizeFitter;
    engine::RoutineHandle _pending;
    std::int64_t _refreshedFrame = -1;
};

}  // namespace framework
