/*
 * Moves a pooled icon in two steps: Initialize builds the pop-out, whose completion calls Fly for
 * the flight to the end. Fly reads _end and _delay only then, so changes made during the pop-out
 * count. Both completions capture this, so KillMotions must run before reuse, return or
 * destruction.
 */
#include "game/collectables/RewardCollectable.h"

#include "engine/tween/Tweens.h"
#include "engine/util/Randomness.h"

namespace game {

engine::Vector2 RewardCollectable::Size() {
    return GetRectTransform().SizeDelta();
}

void RewardCollectable::SetSize(engine::Vector2 size) {
    GetRectTransform().SetSizeDelta(size);
}

void RewardCollectable::SetPosition(engine::Vector3 position) {
    Transform().SetPosition(position);
}

void RewardCollectable::Initialize(engine::Vector3 start, engine::Vector2 end, Callback completed,
                                   Callback initialised) {
    KillMotions();
    // Handed out again by its pool: its last landing marked it destroyed, and a destroyed icon
    // would not go back to the pool when it lands this time.
    SetIsDestroyed(false);
    _start = start;
    _end = end;
    // The random point lies within the unit circle, so a circleDistance of 0.3 keeps the pop-out
    // within 0.3 of the icon.
    const engine::Vector2 p = engine::Randomness::InsideUnitCircle() * circleDistance;
    engine::RectTransform& rect = Transform();
    // The pop-out begins at the current position; start is only stored.
    const engine::Vector3 from = rect.Position();
    _sequence = engine::tween::NewSequence();
    _sequence.SetAutoKill(false);
    _sequence.Append(engine::tween::Move(rect, {from.x + p.x, from.y + p.y, from.z}, duration));
    _sequence.Join(engine::tween::Scale(rect, 1.0f, duration));
    _sequence.OnComplete([this, completed = std::move(completed), initialised = std::move(initialised)] {
        if (initialised) initialised(*this);
        Fly(completed);
    });
}

void RewardCollectable::Fly(Callback completed) {
    // The flight ends at z 0, whatever depth the icon started from.
    _tweener = engine::tween::Move(Transform(), {_end.x, _end.y, 0}, FlightSeconds);
    _tweener.SetEase(engine::tween::Ease::InQuart).SetDelay(_delay);
    _tweener.OnComplete([this, completed = std::move(completed)] {
        // This callback may give the icon back, which kills the tweener while its completion is
        // still running.
        if (completed) completed(*this);
    });
}

void RewardCollectable::Prepare(std::shared_ptr<engine::render::Sprite> sprite) {
    if (icon && sprite) icon->SetSprite(std::move(sprite));
}

void RewardCollectable::Destruct(bool) {
    KillMotions();
    PooledUIComponent::Destruct(false);
}

void RewardCollectable::OnDestroy() {
    KillMotions();
    PooledUIComponent::OnDestroy();
}

void RewardCollectable::OnReleased(framework::PoolManager& manager) {
    if (icon) icon->Transform().SetLocalScale({1, 1, 1});
    PooledUIComponent::OnReleased(manager);
}

void RewardCollectable::KillMotions() {
    _sequence.Kill();
    _tweener.Kill();
    _sequence = {};
    _tweener = {};
}

}  // namespace game
