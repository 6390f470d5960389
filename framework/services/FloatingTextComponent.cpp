/*
 * Runs one showing of a pooled text. Play starts a tween for the rise and two coroutines, one that
 * ends the showing and one that corrects the position a frame later. Both coroutines take their
 * token from _play, and StopPlay cancels it and kills the tween together, whether the showing ends
 * through a new Play, Destruct or OnDestroy.
 */
#include "framework/services/FloatingTextComponent.h"

#include <cmath>

#include "engine/tasks/Forget.h"
#include "engine/tasks/Wait.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "framework/extensions/RectTransformExtension.h"

namespace framework {

void FloatingTextComponent::SetMessage(std::string message) {
    if (_text) _text->SetText(std::move(message));
}

void FloatingTextComponent::Play(engine::render::Camera* camera) {
    // A text may be played again while still showing; the old tween and timers must go before
    // _sequence and _play are overwritten.
    StopPlay();
    engine::RectTransform& rect = GetRectTransform();
    rect.SetLocalScale({1, 1, 1});
    // Only y: the on-screen fix moves x while it rises.
    engine::Ref<engine::RectTransform> target(&rect);
    auto rise = engine::tween::To([target] { return target ? target->LocalPosition().y : 0.0f; },
                                  [target](float y) {
                                      // The tween can outlive the transform, so the setter checks
                                      // the weak reference on every step.
                                      if (!target) return;
                                      engine::Vector3 p = target->LocalPosition();
                                      p.y = y;
                                      target->SetLocalPosition(p);
                                  },
                                  rect.LocalPosition().y + _rise, _interval);
    rise.SetTarget(rect);
    _sequence = engine::tween::NewSequence();
    _sequence.Append(rise);
    _play = std::make_unique<engine::CancellationTokenSource>();
    // Truncation makes the life shorter than the rise for fractional intervals: with 2.5 the text
    // is released after 2 seconds, before the rise completes.
    engine::Forget(ReleaseLater(_play->Token(), std::trunc(_interval)).BindTo(*this), "floating text life");
    engine::Forget(KeepOnScreen(_play->Token(), camera).BindTo(*this), "floating text on screen");
}

engine::Task<void> FloatingTextComponent::ReleaseLater(engine::CancellationToken token, double seconds) {
    co_await engine::Delay(seconds, token);
    // Goes through Destruct, which cancels this coroutine's own source; the token was passed by
    // value, so resetting _play leaves it intact.
    Destruct(false);
}

engine::Task<void> FloatingTextComponent::KeepOnScreen(engine::CancellationToken token,
                                                       engine::Ref<engine::render::Camera> camera) {
    co_await engine::NextFrame(token);
    engine::RectTransform& rect = GetRectTransform();
    if (RectTransformExtension::IsInsideViewport(rect)) co_return;
    const engine::Rect screen = RectTransformExtension::GetScreenRect(rect, camera.Get());
    const engine::Rect view = RectTransformExtension::GetViewport(rect);
    float overhang = 0;
    if (screen.x < view.x) {
        // Positive moves right: a left edge at -30 in a view starting at 0 gives 30. The left edge
        // is tested first, so it wins for a text wider than the view.
        overhang = view.x - screen.x;
    } else if (screen.x + screen.width > view.x + view.width) {
        // Negative moves left: a right edge at 1200 in a view ending at 1080 gives -120.
        overhang = view.x + view.width - (screen.x + screen.width);
    }
    // Off screen only at the top or the bottom: nothing a sideways move can fix.
    if (overhang != 0) RectTransformExtension::MoveByPixels(rect, {overhang, 0}, camera.Get());
}

void FloatingTextComponent::StopPlay() {
    _sequence.Kill();
    _sequence = {};
    if (_play) {
        _play->Cancel();
        _play.reset();
    }
}

void FloatingTextComponent::Destruct(bool /*isQuit*/) {
    StopPlay();
    PooledUIComponent::Destruct(false);
}

void FloatingTextComponent::OnDestroy() {
    StopPlay();
    PooledUIComponent::OnDestroy();
}

}  // namespace framework
