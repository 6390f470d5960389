#pragma once

#include <array>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"
#include "engine/scene/Component.h"
#include "framework/zui/EasingEquationsParameters.h"
#include "framework/zui/MotionType.h"
#include "framework/zui/RotationDirection.h"
#include "framework/zui/ScreenSides.h"

namespace framework::zui {

class UIElement;

// One property of a key frame. A negative duration takes the frame's.
struct UIAnimationSection {
    bool useSection = false;
    MotionType type = MotionType::EaseOut;
    engine::Vector3 wantedVectorValue{0, 0, 0};
    float wantedFloatValue = 0;
    float duration = -1;
    EasingEquationsParameters easingParams{};
};

// A key frame: after startAfter seconds its sections move towards their targets (the recorded
// shown value when the frame's start flag is set, else the wanted value) over duration seconds.
struct AnimationFrame {
    float startAfter = 0;
    float duration = 0.5f;
    UIAnimationSection movementSection{.useSection = true, .wantedVectorValue = {9999, 9999, 0}};
    ScreenSides movementHidingPosition = ScreenSides::Top;
    float edgeGap = 0.25f;
    bool localCustomPosition = true;
    bool startMovement = false;
    UIAnimationSection rotationSection;
    RotationDirection direction = RotationDirection::ClockWise;
    bool startRotation = false;
    UIAnimationSection scaleSection;
    bool startScale = false;
    UIAnimationSection opacitySection;
    bool startOpacity = false;
    UIAnimationSection sliceSection;
    bool startSlice = false;
    // Raised when the frame's motions start.
    engine::Event<> OnPlay;
};

// A key-frame animation on the same object as its element, played when the element is shown.
// Its motions are the element's property motions, started without delay.
class UIAnimation : public engine::Component {
public:
    UIAnimation();

    // Found on the object when the component is created.
    engine::Ref<UIElement> myUIElement;
    float startAnimationAfter = 0;
    std::vector<AnimationFrame> animationFrames;
    bool loop = false;
    // Play first puts every property the frames control back to its recorded value.
    bool restartOnVisible = true;

    // Does nothing when both immediately and loop are set (the cycle would never yield).
    void Play(bool immediately);
    // Stops the running cycle; motions already started run on.
    void Stop(bool immediately);
    bool IsPlaying() const { return _cycle.IsRunning(); }
    // When each frame of the last Play starts, counted from the cycle's start.
    const std::vector<float>& StartingTimes() const { return _startingTimes; }

protected:
    void Awake() override;
    void Start() override;

private:
    void Initialize();
    engine::Routine Cycle(bool immediately);
    void PlayFrame(const AnimationFrame& frame, bool immediately);

    std::array<bool, 5> _controlled{};
    std::array<engine::Vector3, 5> _recorded{};
    std::vector<float> _startingTimes;
    engine::RoutineHandle _cycle;
    bool _initialized = false;
};

}  // namespace framework::zui
