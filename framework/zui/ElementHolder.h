#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"
#include "framework/zui/UIElement.h"
#include "framework/zui/ZUIElementBase.h"

namespace framework::zui {

// What groups and popup holders share: they drive a list of elements together and raise their
// completion events after the longest total of those elements.
class ElementHolder : public ZUIElementBase {
public:
    // Driven in list order; missing entries are dropped when the holder initialises.
    std::vector<engine::Ref<UIElement>> animatedElements;
    // Hidden means deactivated, hidingTime after the hide began.
    bool deactivateWhileInvisible = true;

    using ZUIElementBase::ChangeVisibility;
    using ZUIElementBase::ChangeVisibilityImmediate;
    void ChangeVisibility(bool show, bool trivial) override;
    void ChangeVisibilityImmediate(bool show, bool trivial) override;

    // The longest totals of the elements, known once the holder has initialised.
    float ShowingTime() const { return _showingTime; }
    float HidingTime() const { return _hidingTime; }

protected:
    // A popup holder activates its object while it initialises its elements; a group does not.
    virtual bool ActivatesToInitialize() const = 0;
    // Whether any visibility call has been made; the starting state is then left alone.
    bool VisibilityForced() const { return _forced; }

private:
    void InitializeElements();
    engine::Routine RaiseCompleteAfter(float seconds, bool show);
    template <typename Call>
    void ForEachElement(Call call);

    bool _forced = false;
    float _hidingTime = 0;
    float _showingTime = 0;
    engine::RoutineHandle _completeEvent;
};

}  // namespace framework::zui
