#pragma once

#include <array>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "framework/zui/EasingEquationsParameters.h"
#include "framework/zui/MotionType.h"
#include "framework/zui/RotationDirection.h"
#include "framework/zui/ScreenSides.h"
#include "framework/zui/ZUIElementBase.h"

namespace framework::zui {

class UIAnimation;

// The animated properties of an element, in the order their motions start.
enum class ElementProperty { Movement = 0, Rotation = 1, Scale = 2, Opacity = 3, Slice = 4 };

// The settings of one property's motion. Negative delays and durations take the element's.
struct UIElementSection {
    bool useSection = false;
    MotionType hideType = MotionType::EaseOut;
    MotionType showType = MotionType::EaseOut;
    // The hide type and hiding parameters serve for showing too.
    bool typeLink = true;
    // The hidden value; for movement with a Custom side, a point in the reference rectangle's
    // unit square.
    engine::Vector3 wantedVectorValue{0, 0, 0};
    float wantedFloatValue = 0;
    float showAfter = -1;
    float hideAfter = -1;
    float showingDuration = -1;
    float hidingDuration = -1;
    EasingEquationsParameters hidingEasingParams{};
    EasingEquationsParameters showingEasingParams{};
};

// One animated piece of the interface: it slides in from a screen side, turns, scales, fades and
// fills between its shown values (recorded when it initialises) and its hidden ones. Completion
// events come after the cached totals, which cover every motion, not when the motions end.
class UIElement : public ZUIElementBase {
public:
    using AnimationSection = UIElementSection;

    // Driven by its group or popup; false applies its own state when it starts.
    bool menuDependent = true;
    // The starting state is applied at once rather than animated.
    bool prewarm = true;
    bool deactivateWhileInvisible = false;
    // Delays of every section that sets none.
    float showAfter = 0;
    float hideAfter = 0;
    float hidingDuration = 0.5f;
    float showingDuration = 0.5f;
    bool useUnscaledTime = false;
    // Showing falls back to hidingDuration instead of showingDuration.
    bool durationLink = true;

    AnimationSection movementSection{.useSection = true, .wantedVectorValue = {9999, 9999, 0}};
    ScreenSides hidingPosition = ScreenSides::Top;
    // Distance kept from the edge, in element sizes.
    float edgeGap = 0.25f;
    // A Custom position is relative to the parent rather than the canvas.
    bool localCustomPosition = true;
    AnimationSection rotationSection;
    RotationDirection showingDirection = RotationDirection::ClockWise;
    RotationDirection hidingDirection = RotationDirection::ClockWise;
    AnimationSection scaleSection;
    AnimationSection opacitySection;
    // A Graphic (image, text, raw image) or a CanvasGroup; found on the object when unset.
    engine::Ref<engine::Component> targetFader;
    AnimationSection sliceSection;
    // Found on the object when unset.
    engine::Ref<engine::ui::Image> sliceImage;

    using ZUIElementBase::ChangeVisibility;
    using ZUIElementBase::ChangeVisibilityImmediate;
    void ChangeVisibility(bool show, bool trivial) override;
    void ChangeVisibilityImmediate(bool show, bool trivial) override;

    // One-time set-up: totals, layout values, shown values, hidden position, fader and slice image.
    void Initialize();
    // The longest delay plus duration of the element and of each used section.
    float GetAllShowingTime();
    float GetAllHidingTime();

    AnimationSection& Section(ElementProperty property);
    const AnimationSection& Section(ElementProperty property) const;
    // The shown value recorded at initialisation (floats in x).
    engine::Vector3 ShownValue(ElementProperty property) const { return _shown[Index(property)]; }
    engine::Vector3 OutOfScreenPosition() const { return _outOfScreenPos; }
    // The current value of a property (rotation as angles in [0, 360)).
    engine::Vector3 CurrentValue(ElementProperty property) const;
    void SetValue(ElementProperty property, engine::Vector3 value);

    // The world position hidden at a side, keeping the shown position's other coordinates.
    engine::Vector3 HiddenPosition(ScreenSides side, float gap, engine::Vector3 wanted, bool localCustom,
                                   engine::Vector3 shown) const;

    // Starts a property's motion (stopping the one running) towards target. Without instant start
    // it waits its delay first; on an inactive object the target is set at once.
    struct Motion {
        MotionType type = MotionType::EaseOut;
        EasingEquationsParameters parameters;
        float duration = 0;
        float delay = 0;
        bool instant = false;
        RotationDirection direction = RotationDirection::ClockWise;
    };
    void StartMotion(ElementProperty property, engine::Vector3 target, const Motion& motion);
    // Ends a running motion where it stands.
    void StopMotion(ElementProperty property);
    bool IsMoving(ElementProperty property) const;

protected:
    void Start() override;

private:
    static constexpr std::size_t PropertyCount = 5;
    static constexpr std::size_t Index(ElementProperty p) { return static_cast<std::size_t>(p); }
    static constexpr const char* HideCompleteCall = "HideComplete";

    engine::Routine StartUp();
    engine::Routine RaiseAfter(float delay, bool show);
    engine::Routine RaiseCompleteAfter(float seconds, bool show);
    engine::Routine Run(ElementProperty property, engine::Vector3 target, Motion motion);

    void StopPendingEvents();
    void RunSections(bool show);
    void SetSectionsAtOnce(bool show);
    Motion SectionMotion(const AnimationSection& section, bool show) const;
    engine::Vector3 HiddenValue(ElementProperty property) const;
    float Total(bool show) const;
    void CacheLayout();
    void FindFader();
    float FaderAlpha() const;
    void SetFaderAlpha(float alpha);
    double Now() const;

    std::array<engine::Vector3, PropertyCount> _shown{};
    std::array<engine::RoutineHandle, PropertyCount> _motions{};
    engine::Vector3 _outOfScreenPos{};
    engine::Ref<UIAnimation> _animation;
    engine::Ref<engine::ui::Graphic> _graphicFader;
    engine::Ref<engine::ui::CanvasGroup> _groupFader;

    // Layout values in world units, taken once.
    engine::Vector3 _canvasPosition{};
    engine::Vector2 _canvasHalfSize{};
    engine::Vector3 _parentPosition{};
    engine::Vector2 _parentHalfSize{};
    bool _hasParent = false;
    engine::Vector2 _size{};
    engine::Vector2 _pivot{0.5f, 0.5f};

    bool _forceVisibilityCall = false;
    float _hidingTime = 0;
    float _showingTime = 0;
    engine::RoutineHandle _startEvent;
    engine::RoutineHandle _completeEvent;
};

}  // namespace framework::zui
