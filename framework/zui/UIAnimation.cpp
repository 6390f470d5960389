/*
 * Steps an element through key frames by handing each frame's targets to the UIElement on the same
 * object. Initialize takes the resting values once; Play can rewind to them, lays out the frame
 * times and starts Cycle, which waits, calls PlayFrame and raises the frame's event in turn.
 * PlayFrame works out a target for each used section and either writes it at once or starts the
 * element's motion for that property. The controlled flags and recorded values are indexed by
 * ElementProperty, so its values must stay within their five slots.
 */
#include "framework/zui/UIAnimation.h"

#include "framework/core/Debugger.h"
#include "framework/core/Yielders.h"
#include "framework/zui/UIElement.h"

namespace framework::zui {
namespace {

constexpr ElementProperty Properties[] = {ElementProperty::Movement, ElementProperty::Rotation,
                                          ElementProperty::Scale, ElementProperty::Opacity,
                                          ElementProperty::Slice};

std::size_t Index(ElementProperty property) {
    return static_cast<std::size_t>(property);
}

const UIAnimationSection& SectionOf(const AnimationFrame& frame, ElementProperty property) {
    switch (property) {
        case ElementProperty::Movement:
            return frame.movementSection;
        case ElementProperty::Rotation:
            return frame.rotationSection;
        case ElementProperty::Scale:
            return frame.scaleSection;
        case ElementProperty::Opacity:
            return frame.opacitySection;
        case ElementProperty::Slice:
            return frame.sliceSection;
    }
    return frame.movementSection;
}

bool StartsAtShown(const AnimationFrame& frame, ElementProperty property) {
    switch (property) {
        case ElementProperty::Movement:
            return frame.startMovement;
        case ElementProperty::Rotation:
            return frame.startRotation;
        case ElementProperty::Scale:
            return frame.startScale;
        case ElementProperty::Opacity:
            return frame.startOpacity;
        case ElementProperty::Slice:
            return frame.startSlice;
    }
    return false;
}

}  // namespace

UIAnimation::UIAnimation() {
    AnimationFrame first;
    first.startAfter = 0.3f;
    animationFrames.push_back(std::move(first));
}

void UIAnimation::Awake() {
    myUIElement = GetComponent<UIElement>();
}

void UIAnimation::Start() {
    Initialize();
}

// Runs from Start or from the first Play, whichever comes earlier, so the recorded values predate
// any change made by this animation.
void UIAnimation::Initialize() {
    if (_initialized) return;
    _initialized = true;
    UIElement* element = myUIElement.Get();
    if (!element) {
        Debugger::LogError(GetGameObject().Path() + ": a UIAnimation needs a UIElement on the same object");
        return;
    }
    // A property counts as controlled if at least one frame uses it; Play leaves the others
    // untouched on a restart.
    for (const AnimationFrame& frame : animationFrames) {
        for (ElementProperty property : Properties) {
            if (SectionOf(frame, property).useSection) _controlled[Index(property)] = true;
        }
    }
    for (ElementProperty property : Properties) {
        if (_controlled[Index(property)]) _recorded[Index(property)] = element->CurrentValue(property);
    }
}

void UIAnimation::Play(bool immediately) {
    if (immediately && loop) return;
    Initialize();
    UIElement* element = myUIElement.Get();
    if (!element) return;
    if (restartOnVisible) {
        for (ElementProperty property : Properties) {
            if (!_controlled[Index(property)]) continue;
            // A motion still running would overwrite the restored value on its next step.
            element->StopMotion(property);
            element->SetValue(property, _recorded[Index(property)]);
        }
    }
    StopRoutine(_cycle);
    _startingTimes.clear();
    // Frames run back to back: two frames with startAfter 0.3 and duration 0.5 start at 0.3 and
    // 1.1. startAnimationAfter is not added.
    float time = 0;
    for (const AnimationFrame& frame : animationFrames) {
        time += frame.startAfter;
        _startingTimes.push_back(time);
        time += frame.duration;
    }
    _cycle = StartRoutine(Cycle(immediately));
}

void UIAnimation::Stop(bool) {
    StopRoutine(_cycle);
}

engine::Routine UIAnimation::Cycle(bool immediately) {
    if (!immediately) co_yield Yielders::Get(startAnimationAfter);
    // By index: a frame's listeners may change the list.
    for (std::size_t i = 0; i < animationFrames.size();) {
        if (!immediately) co_yield Yielders::Get(animationFrames[i].startAfter);
        // The list may have shrunk during the wait, so the index is checked again before use.
        if (i >= animationFrames.size()) break;
        PlayFrame(animationFrames[i], immediately);
        animationFrames[i].OnPlay.Raise();
        if (!immediately && i < animationFrames.size()) co_yield Yielders::Get(animationFrames[i].duration);
        ++i;
        // Wraps to the first frame for a loop; an emptied list then fails the loop condition and
        // ends the cycle.
        if (i >= animationFrames.size() && loop) i = 0;
    }
}

void UIAnimation::PlayFrame(const AnimationFrame& frame, bool immediately) {
    UIElement* element = myUIElement.Get();
    if (!element) return;
    for (ElementProperty property : Properties) {
        const UIAnimationSection& section = SectionOf(frame, property);
        if (!section.useSection) continue;
        const engine::Vector3 recorded = _recorded[Index(property)];
        engine::Vector3 target;
        if (StartsAtShown(frame, property)) {
            target = recorded;
        } else if (property == ElementProperty::Movement) {
            // The recorded value supplies the axes the chosen side leaves alone: Top changes y and
            // keeps the recorded x and z.
            target = element->HiddenPosition(frame.movementHidingPosition, frame.edgeGap,
                                             section.wantedVectorValue, frame.localCustomPosition, recorded);
        } else if (property == ElementProperty::Opacity || property == ElementProperty::Slice) {
            target = {section.wantedFloatValue, 0, 0};
        } else {
            target = section.wantedVectorValue;
        }
        if (immediately) {
            element->StopMotion(property);
            element->SetValue(property, target);
            continue;
        }
        UIElement::Motion motion;
        motion.type = section.type;
        motion.parameters = section.easingParams;
        // Zero counts as a set duration and makes the motion jump; -1 with a frame duration of 0.5
        // gives 0.5.
        motion.duration = section.duration >= 0 ? section.duration : frame.duration;
        // Cycle has already waited for startAfter, so the motion must skip its own delay.
        motion.instant = true;
        motion.direction = frame.direction;
        element->StartMotion(property, target, motion);
    }
}

}  // namespace framework::zui
