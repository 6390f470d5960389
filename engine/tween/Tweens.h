#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/Math.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenValue.h"
#include "engine/tween/ValueTweener.h"
#include "engine/tween/VibrationTweener.h"

namespace engine {
class RectTransform;
}

// The tween kinds: each makes a playing tween (ease OutQuad, one loop, auto-killed when done)
// bound to what it drives, so it dies with it. UI widget kinds are in UiTweens.h.
namespace engine::tween {

// World position, or only its y.
TweenHandle Move(RectTransform& rect, Vector3 to, double duration);
TweenHandle MoveY(RectTransform& rect, float y, double duration);
// Position in the parent's space.
TweenHandle LocalMove(RectTransform& rect, Vector3 to, double duration);
TweenHandle AnchoredMove(RectTransform& rect, Vector2 to, double duration);
TweenHandle SizeDelta(RectTransform& rect, Vector2 to, double duration);
TweenHandle Scale(RectTransform& rect, float to, double duration);
TweenHandle Scale(RectTransform& rect, Vector3 to, double duration);
// Local rotation in degrees; no wrapping, so 0 to 360 is one full turn.
TweenHandle Rotate(RectTransform& rect, float degrees, double duration);

// Shakes the world position about where it was and comes back to it. Strength is the largest
// offset per axis; vibrato is kicks per second; randomness (degrees, 0 to 180) how far each
// kick may turn from straight back.
TweenHandle ShakePosition(RectTransform& rect, double duration, Vector2 strength, int vibrato = 10,
                          float randomness = 90, bool snapping = false, bool fadeOut = true,
                          ShakeMode mode = ShakeMode::Full);
TweenHandle ShakePosition(RectTransform& rect, double duration, float strength, int vibrato = 10,
                          float randomness = 90, bool snapping = false, bool fadeOut = true,
                          ShakeMode mode = ShakeMode::Full);
// Out along `punch` and back, springing past the start by `elasticity` (0 to 1) of it.
TweenHandle PunchPosition(RectTransform& rect, Vector3 punch, double duration, int vibrato = 10,
                          float elasticity = 1);
TweenHandle PunchScale(RectTransform& rect, Vector3 punch, double duration, int vibrato = 10,
                       float elasticity = 1);

// Any float, Vector2, Vector3 or Color through a getter and a setter. It is bound to nothing:
// give it a target or link owner if the setter touches an object.
template <typename Getter, typename Setter, typename T = std::decay_t<std::invoke_result_t<Getter&>>>
requires TweenableValue<T> && std::invocable<Setter&, T> TweenHandle To(Getter getter, Setter setter,
                                                                        std::type_identity_t<T> end,
                                                                        double duration) {
    return TweenManager::Current().Adopt(
        std::make_shared<ValueTweener<T>>(std::move(getter), std::move(setter), end, duration), nullptr);
}

// Calls `call` after `delay` seconds (the call is the tween's OnComplete).
TweenHandle DelayedCall(double delay, std::function<void()> call, bool ignoreTimeScale = false);

// An empty sequence, to be built in the frame it is made.
SequenceHandle NewSequence();

// Shortcuts to the running engine's TweenManager.
int KillAll(bool complete = false);
int Kill(const Object& target, bool complete = false);
int Complete(const Object& target);

}  // namespace engine::tween
