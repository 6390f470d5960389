/*
 * Moves an element between its shown and hidden states by running one coroutine per property, with
 * events and deactivation timed alongside. Initialize captures the shown values, the canvas
 * geometry and the longest totals, and must come before a motion changes anything, so both
 * visibility calls run it first. Unless useSimpleActivation is set, ChangeVisibility sends each
 * used section through SectionMotion, StartMotion and Run, while ChangeVisibilityImmediate writes
 * the end values directly. A new visibility call stops the pending events of the one before, and
 * visible keeps the latest requested state. UIAnimation shares these motions, one per property.
 */
#include "framework/zui/UIElement.h"

#include <algorithm>
#include <cmath>

#include "engine/loop/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "framework/core/Debugger.h"
#include "framework/core/Yielders.h"
#include "framework/zui/UIAnimation.h"
#include "framework/zui/ZUIEquations.h"

namespace framework::zui {
namespace {

// The tolerance the frame loop's timed waits use, so a motion and the completion event that counts
// the same time end in the same frame.
constexpr double TimeEpsilon = 1e-9;

constexpr ElementProperty Properties[] = {ElementProperty::Movement, ElementProperty::Rotation,
                                          ElementProperty::Scale, ElementProperty::Opacity,
                                          ElementProperty::Slice};

// Angles as a reader of a transform sees them: [0, 360).
float Normalized(float degrees) {
    // fmod keeps the sign of its input, so -90 stays -90 and needs a turn added to become 270.
    const float wrapped = std::fmod(degrees, 360.0f);
    return wrapped < 0 ? wrapped + 360.0f : wrapped;
}

// A hidden rotation brought into [0, 360] per axis.
engine::Vector3 IntoTurn(engine::Vector3 v) {
    // Unlike in Normalized, 360 is kept as it is, so an anticlockwise hide from 0 to 360 makes a
    // full turn; -90 becomes 270 and 450 becomes 90.
    for (float* c : {&v.x, &v.y, &v.z}) {
        while (*c < 0) *c += 360;
        while (*c > 360) *c -= 360;
    }
    return v;
}

void LowerPositive(engine::Vector3& v) {
    for (float* c : {&v.x, &v.y, &v.z}) {
        if (*c > 0) *c -= 360;
    }
}

// Turns the motion the asked way: clockwise lowers the angle, anticlockwise raises it.
void Orient(engine::Vector3& from, engine::Vector3& to, RotationDirection direction) {
    if (direction == RotationDirection::ClockWise) {
        // From 30 to 90 clockwise, the end becomes -270, so the angle falls by 300 degrees instead
        // of rising by 60.
        if (to.z > from.z) LowerPositive(to);
    } else if (to.z <= from.z) {
        // Here the start is lowered instead: 90 to 30 runs as -270 to 30. Equal positive angles
        // give a full turn, while two zeros give no movement.
        LowerPositive(from);
    }
}

}  // namespace

UIElement::AnimationSection& UIElement::Section(ElementProperty property) {
    switch (property) {
        case ElementProperty::Movement:
            return movementSection;
        case ElementProperty::Rotation:
            return rotationSection;
        case ElementProperty::Scale:
            return scaleSection;
        case ElementProperty::Opacity:
            return opacitySection;
        case ElementProperty::Slice:
            return sliceSection;
    }
    return movementSection;
}

const UIElement::AnimationSection& UIElement::Section(ElementProperty property) const {
    return const_cast<UIElement*>(this)->Section(property);
}

void UIElement::Start() {
    StartRoutine(StartUp());
}

engine::Routine UIElement::StartUp() {
    // The first yield gives a holder or another script time to make its own visibility call;
    // _forceVisibilityCall then keeps the starting state from overriding it.
    co_yield nullptr;
    Initialize();
    if (menuDependent || _forceVisibilityCall) co_return;
    if (prewarm) {
        ChangeVisibilityImmediate(visible, ignoreEventsOnInitialization);
    } else {
        ChangeVisibility(visible, ignoreEventsOnInitialization);
    }
}

void UIElement::Initialize() {
    if (Initialized()) return;
    SetInitialized();
    _showingTime = Total(true);
    _hidingTime = Total(false);
    _animation = GetComponent<UIAnimation>();
    CacheLayout();
    engine::RectTransform& rect = Transform();
    // A later show returns to these values, so they are read before a motion or a hide has changed
    // the element.
    _shown[Index(ElementProperty::Movement)] = rect.Position();
    _shown[Index(ElementProperty::Rotation)] = {0, 0, Normalized(rect.Rotation())};
    _shown[Index(ElementProperty::Scale)] = rect.LocalScale();
    // Needs the geometry from CacheLayout and the shown position just stored, whose untouched axes
    // it keeps.
    _outOfScreenPos = HiddenPosition(hidingPosition, edgeGap, movementSection.wantedVectorValue,
                                     localCustomPosition, _shown[Index(ElementProperty::Movement)]);
    FindFader();
    _shown[Index(ElementProperty::Opacity)] = {FaderAlpha(), 0, 0};
    if (!sliceImage) sliceImage = GetComponent<engine::ui::Image>();
    if (!sliceImage && sliceSection.useSection) {
        Debugger::LogError(GetGameObject().Path() + ": an Image is needed for the slice transition");
    }
    _shown[Index(ElementProperty::Slice)] = {sliceImage ? sliceImage->FillAmount() : 0.0f, 0, 0};
}

void UIElement::CacheLayout() {
    auto& ui = engine::ui::UiSystem::Current();
    // Sizes are read below, so pending layout is applied first, except from inside a layout pass,
    // where a refresh would re-enter it.
    if (!ui.IsLayingOut()) ui.Refresh();
    engine::GameObject& object = GetGameObject();
    const engine::RectTransform* canvas = nullptr;
    // The screen area is the rect of a CanvasScaler above the element, else of the root canvas,
    // and without a canvas that of the topmost object.
    if (auto* scaler = object.GetComponentInParent<engine::ui::CanvasScaler>()) {
        canvas = &scaler->Transform();
    } else if (auto* nearest = object.GetComponentInParent<engine::ui::Canvas>()) {
        canvas = &nearest->RootCanvas()->Transform();
    } else {
        const engine::GameObject* root = &object;
        while (root->Parent()) root = root->Parent();
        canvas = &root->Transform();
    }
    const engine::Vector3 scale = canvas->LossyScale();
    const auto half = [&scale](engine::Vector2 size) {
        // Rect sizes are multiplied by the canvas scale to match the positions: 1920 wide at scale
        // 0.5 gives a half width of 480. The parent and the element itself use the same canvas
        // scale.
        return engine::Vector2{size.x * scale.x, size.y * scale.y} / 2;
    };
    _canvasPosition = canvas->Position();
    _canvasHalfSize = half(canvas->GetRect().Size());
    const engine::RectTransform& rect = Transform();
    if (const engine::RectTransform* parent = rect.ParentTransform()) {
        _hasParent = true;
        _parentPosition = parent->Position();
        _parentHalfSize = half(parent->GetRect().Size());
    }
    _size = half(rect.GetRect().Size()) * 2;
    _pivot = rect.Pivot();
}

engine::Vector3 UIElement::HiddenPosition(ScreenSides side, float gap, engine::Vector3 wanted,
                                          bool localCustom, engine::Vector3 shown) const {
    // Places the pivot so that the whole element clears the canvas by gap times its size. With
    // centre 540, half height 540, pivot 0.5, gap 0.25 and size 100, top is 1155; the element's
    // lower edge is then at 1105, 25 above the canvas edge at 1080.
    const float top = _canvasPosition.y + _canvasHalfSize.y + (_pivot.y + gap) * _size.y;
    const float bottom = _canvasPosition.y - _canvasHalfSize.y - (1 - _pivot.y + gap) * _size.y;
    const float left = _canvasPosition.x - _canvasHalfSize.x - (1 - _pivot.x + gap) * _size.x;
    const float right = _canvasPosition.x + _canvasHalfSize.x + (_pivot.x + gap) * _size.x;
    // Starts from the shown point, so a single edge changes one axis and z is kept in every case.
    engine::Vector3 p = shown;
    switch (side) {
        case ScreenSides::Top:
            p.y = top;
            break;
        case ScreenSides::Bottom:
            p.y = bottom;
            break;
        case ScreenSides::Left:
            p.x = left;
            break;
        case ScreenSides::Right:
            p.x = right;
            break;
        case ScreenSides::TopLeftCorner:
            p = {left, top, p.z};
            break;
        case ScreenSides::TopRightCorner:
            p = {right, top, p.z};
            break;
        case ScreenSides::BotLeftCorner:
            p = {left, bottom, p.z};
            break;
        case ScreenSides::BotRightCorner:
            p = {right, bottom, p.z};
            break;
        case ScreenSides::Custom: {
            const bool onParent = localCustom && _hasParent;
            const engine::Vector3 origin = onParent ? _parentPosition : _canvasPosition;
            const engine::Vector2 halfSize = onParent ? _parentHalfSize : _canvasHalfSize;
            // The wanted point is a fraction of the area, with 0.5 at the origin: 0.75 on a half
            // width of 200 lands 100 to the right of it. An element without a parent falls back to
            // the canvas.
            p.x = origin.x + (wanted.x - 0.5f) * 2 * halfSize.x;
            p.y = origin.y + (wanted.y - 0.5f) * 2 * halfSize.y;
            break;
        }
    }
    return p;
}

void UIElement::FindFader() {
    engine::Component* fader = targetFader.Get();
    if (!fader) fader = GetComponent<engine::ui::Graphic>();
    if (!fader) fader = GetComponent<engine::ui::CanvasGroup>();
    // Both casts give null for a component of another type; alpha then reads as 1 and writes are
    // dropped.
    _graphicFader = dynamic_cast<engine::ui::Graphic*>(fader);
    _groupFader = dynamic_cast<engine::ui::CanvasGroup*>(fader);
    if (!_graphicFader && !_groupFader && opacitySection.useSection) {
        Debugger::LogError(GetGameObject().Path() +
                           ": an Image, Text, RawImage or CanvasGroup is needed for the opacity transition");
    }
}

float UIElement::FaderAlpha() const {
    if (_graphicFader) return _graphicFader->GetColor().a;
    if (_groupFader) return _groupFader->Alpha();
    return 1;
}

void UIElement::SetFaderAlpha(float alpha) {
    if (_graphicFader) {
        _graphicFader->SetColor(_graphicFader->GetColor().WithAlpha(alpha));
    } else if (_groupFader) {
        _groupFader->SetAlpha(alpha);
    }
}

// Before initialisation the total is worked out afresh, so it can be asked for early; afterwards
// the figure stored by Initialize is returned.
float UIElement::GetAllShowingTime() {
    if (!Initialized()) return Total(true);
    return _showingTime;
}

float UIElement::GetAllHidingTime() {
    if (!Initialized()) return Total(false);
    return _hidingTime;
}

float UIElement::Total(bool show) const {
    float total = std::max(0.0f, show ? showAfter + showingDuration : hideAfter + hidingDuration);
    for (ElementProperty property : Properties) {
        const AnimationSection& section = Section(property);
        if (!section.useSection) continue;
        const Motion motion = SectionMotion(section, show);
        // Negative parts count as zero, and the longest wins: a base of 0.6 seconds and a section
        // with delay 0.3 and duration 0.5 give 0.8.
        total = std::max(total, std::max(0.0f, motion.delay) + std::max(0.0f, motion.duration));
    }
    return total;
}

UIElement::Motion UIElement::SectionMotion(const AnimationSection& section, bool show) const {
    Motion motion;
    // With typeLink set, a show takes the easing of the hide as well; its delay and direction
    // still come from the showing settings.
    const bool hiding = !show || section.typeLink;
    motion.type = hiding ? section.hideType : section.showType;
    motion.parameters = hiding ? section.hidingEasingParams : section.showingEasingParams;
    if (show) {
        // The section's own value wins when it is zero or more. With -1, durationLink set and a
        // hidingDuration of 0.3, a show lasts 0.3 whatever showingDuration says.
        motion.duration = section.showingDuration >= 0 ? section.showingDuration
                                                       : (durationLink ? hidingDuration : showingDuration);
        motion.delay = section.showAfter >= 0 ? section.showAfter : showAfter;
        motion.direction = showingDirection;
    } else {
        motion.duration = section.hidingDuration >= 0 ? section.hidingDuration : hidingDuration;
        motion.delay = section.hideAfter >= 0 ? section.hideAfter : hideAfter;
        motion.direction = hidingDirection;
    }
    return motion;
}

engine::Vector3 UIElement::HiddenValue(ElementProperty property) const {
    const AnimationSection& section = Section(property);
    switch (property) {
        case ElementProperty::Movement:
            return _outOfScreenPos;
        case ElementProperty::Rotation:
            return IntoTurn(section.wantedVectorValue);
        case ElementProperty::Scale:
            return section.wantedVectorValue;
        case ElementProperty::Opacity:
        case ElementProperty::Slice:
            // Single numbers travel in x, as in CurrentValue and SetValue, so Run can blend each
            // property as a vector.
            return {section.wantedFloatValue, 0, 0};
    }
    return {};
}

engine::Vector3 UIElement::CurrentValue(ElementProperty property) const {
    const engine::RectTransform& rect = Transform();
    switch (property) {
        case ElementProperty::Movement:
            return rect.Position();
        case ElementProperty::Rotation:
            return {0, 0, Normalized(rect.Rotation())};
        case ElementProperty::Scale:
            return rect.LocalScale();
        case ElementProperty::Opacity:
            return {FaderAlpha(), 0, 0};
        case ElementProperty::Slice:
            return {sliceImage ? sliceImage->FillAmount() : 0.0f, 0, 0};
    }
    return {};
}

void UIElement::SetValue(ElementProperty property, engine::Vector3 value) {
    engine::RectTransform& rect = Transform();
    switch (property) {
        case ElementProperty::Movement:
            rect.SetPosition(value);
            break;
        case ElementProperty::Rotation:
            rect.SetRotation(value.z);
            break;
        case ElementProperty::Scale:
            rect.SetLocalScale(value);
            break;
        case ElementProperty::Opacity:
            SetFaderAlpha(value.x);
            break;
        case ElementProperty::Slice:
            if (sliceImage) sliceImage->SetFillAmount(value.x);
            break;
    }
}

double UIElement::Now() const {
    return useUnscaledTime ? engine::Time::UnscaledTime() : engine::Time::ScaledTime();
}

void UIElement::StartMotion(ElementProperty property, engine::Vector3 target, const Motion& motion) {
    // Two routines on one property would write against each other, so the old one ends first.
    StopMotion(property);
    // Without an active object to run the routine, the property jumps straight to its target and
    // the delay is dropped.
    if (!GetGameObject().ActiveInHierarchy()) {
        SetValue(property, target);
        return;
    }
    _motions[Index(property)] = StartRoutine(Run(property, target, motion));
}

void UIElement::StopMotion(ElementProperty property) {
    StopRoutine(_motions[Index(property)]);
}

bool UIElement::IsMoving(ElementProperty property) const {
    return _motions[Index(property)].IsRunning();
}

// The arguments are taken by value because the routine lives on after StartMotion and its caller
// have returned.
engine::Routine UIElement::Run(ElementProperty property, engine::Vector3 target, Motion motion) {
    // The delay is skipped while time stands still, so a paused game still gets its first value.
    const bool waits = !motion.instant && engine::Time::TimeScale() != 0;
    const double called = Now();
    if (waits) co_yield Yielders::Get(motion.delay);
    // Timed from when the delay was due, not from the frame that noticed it, so a motion ends no
    // later than the completion event that counts the same delay and duration.
    double start = Now();
    // Called at 10.0 with a 0.3 delay and resumed at 10.32, the motion counts from 10.3 and is
    // already 0.02 seconds in.
    if (waits && !useUnscaledTime) start = std::min(start, called + std::max(0.0f, motion.delay));
    // Read after the delay, so the motion leaves from wherever the property is by then.
    engine::Vector3 from = CurrentValue(property);
    engine::Vector3 to = target;
    if (property == ElementProperty::Rotation) Orient(from, to, motion.direction);
    if (motion.duration <= 0) {
        SetValue(property, to);
        co_return;
    }
    for (;;) {
        const double now = Now();
        // The last step writes the target itself, not an eased value, so the end is exact whatever
        // the easing returns.
        if (now + TimeEpsilon >= start + motion.duration) {
            SetValue(property, to);
            co_return;
        }
        const float fraction = static_cast<float>((now - start) / motion.duration);
        const float e = ZUIEquations::GetEaseFloat(fraction, motion.type, motion.parameters);
        SetValue(property, from * (1 - e) + to * e);
        co_yield nullptr;
    }
}

void UIElement::RunSections(bool show) {
    for (ElementProperty property : Properties) {
        const AnimationSection& section = Section(property);
        if (!section.useSection) continue;
        const engine::Vector3 target = show ? _shown[Index(property)] : HiddenValue(property);
        StartMotion(property, target, SectionMotion(section, show));
    }
}

void UIElement::SetSectionsAtOnce(bool show) {
    for (ElementProperty property : Properties) {
        if (!Section(property).useSection) continue;
        StopMotion(property);
        SetValue(property, show ? _shown[Index(property)] : HiddenValue(property));
    }
}

void UIElement::StopPendingEvents() {
    // The hide's completion may wait as a routine or, with simple activation, as a named call, so
    // both kinds are cancelled. Deactivation is separate and is left to CancelDeactivation.
    StopRoutine(_startEvent);
    StopRoutine(_completeEvent);
    CancelInvoke(HideCompleteCall);
}

engine::Routine UIElement::RaiseAfter(float delay, bool show) {
    // The key frames start together with OnShow, after showAfter, not at the time of the call.
    co_yield Yielders::Get(delay);
    if (show) {
        OnShow.Raise();
        if (_animation) _animation->Play(false);
    } else {
        OnHide.Raise();
        if (_animation) _animation->Stop(false);
    }
}

engine::Routine UIElement::RaiseCompleteAfter(float seconds, bool show) {
    co_yield Yielders::Get(seconds);
    (show ? OnShowComplete : OnHideComplete).Raise();
}

void UIElement::ChangeVisibility(bool show, bool trivial) {
    _forceVisibilityCall = true;
    Initialize();
    engine::GameObject& object = GetGameObject();
    if (!object.ActiveSelf()) {
        // Puts a switched-off element into the state held in visible first, so the motions start
        // from known values. That call can deactivate the object again, hence the activation after
        // it.
        ChangeVisibilityImmediate(visible, false);
        object.SetActive(true);
    }
    visible = show;
    StopPendingEvents();
    if (useSimpleActivation) {
        // Nothing animates: the object switches now and the events keep their configured times.
        CancelDeactivation();
        if (show) {
            object.SetActive(true);
            if (trivial) return;
            OnShow.Raise();
            if (_animation) _animation->Play(false);
            if (object.ActiveInHierarchy())
                _completeEvent = StartRoutine(RaiseCompleteAfter(_showingTime, true));
        } else {
            if (!trivial) OnHide.Raise();
            if (_animation) _animation->Stop(false);
            object.SetActive(false);
            // A named call is used because the object has just been switched off, a state in which
            // StartMotion and the show branch avoid routines.
            if (!trivial) Invoke(HideCompleteCall, _hidingTime, [this] { OnHideComplete.Raise(); });
        }
        return;
    }
    // Motions start before the event routines so that, in the frame both are due, the motion
    // writes its end value first.
    RunSections(show);
    if (!trivial && object.ActiveInHierarchy()) {
        _startEvent = StartRoutine(RaiseAfter(show ? showAfter : hideAfter, show));
        // When the hide ends in deactivation, OnHideComplete comes from DeactivateMe; a routine
        // here as well would raise it twice.
        if (show || !deactivateWhileInvisible) {
            _completeEvent = StartRoutine(RaiseCompleteAfter(show ? _showingTime : _hidingTime, show));
        }
    }
    if (!deactivateWhileInvisible) return;
    if (show) {
        // A deactivation left over from an earlier hide would switch the object off during or
        // after this show.
        CancelDeactivation();
    } else {
        // Even a trivial hide ends in DeactivateMe, which raises OnHideComplete.
        ScheduleDeactivation(_hidingTime);
    }
}

void UIElement::ChangeVisibilityImmediate(bool show, bool trivial) {
    _forceVisibilityCall = true;
    Initialize();
    StopPendingEvents();
    CancelDeactivation();
    engine::GameObject& object = GetGameObject();
    if (!object.ActiveSelf()) object.SetActive(true);
    visible = show;
    // Listeners run before the final values are written below, so they can still see the old ones,
    // while visible already holds the new state.
    if (!trivial) {
        if (show) {
            OnShow.Raise();
            if (_animation) _animation->Play(true);
            OnShowComplete.Raise();
        } else {
            OnHide.Raise();
            if (_animation) _animation->Stop(true);
            OnHideComplete.Raise();
        }
    }
    if (useSimpleActivation) {
        object.SetActive(show);
        return;
    }
    SetSectionsAtOnce(show);
    if (!show && deactivateWhileInvisible) DeactivateMe(false);
}

}  // namespace framework::zui
