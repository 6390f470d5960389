/*
 * Runs one showing of a pooled label: a cooldown measures its life while a tween sequence scales
 * and lifts it. When the cooldown elapses, Destruct stops both and hands over to the pool's base
 * class.
 */
#include "game/level/LevelRewardComponent.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "framework/timer/Cooldown.h"

namespace game {

// Defined here because the header only forward-declares Cooldown, and unique_ptr needs the full
// type to delete it.
LevelRewardComponent::LevelRewardComponent() = default;
LevelRewardComponent::~LevelRewardComponent() = default;

bool LevelRewardComponent::IsPlaying() const {
    return _cooldown && _cooldown->IsRunning();
}

void LevelRewardComponent::Play() {
    StopLife();
    SetIsDestroyed(false);
    ++_plays;
    engine::RectTransform& rect = Transform();
    rect.SetLocalScale({0, 0, 1});

    if (!_cooldown) _cooldown = std::make_unique<framework::Cooldown>(_interval, true);
    _elapsedToken = _cooldown->Elapsed.Subscribe([this] { Destruct(false); });
    _cooldown->Start();

    // The rise starts from the current local position, so place the label before calling Play. It
    // climbs 0.4 * 192 = 76.8 units.
    engine::Vector3 top = rect.LocalPosition();
    top.y += Rise * WorldUnit;
    _sequence = engine::tween::NewSequence();
    _sequence.Append(engine::tween::Scale(rect, 1, ScaleSeconds));
    _sequence.Join(engine::tween::LocalMove(rect, top, _interval));
    _sequence.SetLink(*this);
}

void LevelRewardComponent::StopLife() {
    if (_cooldown) {
        if (_elapsedToken) _cooldown->Elapsed.Unsubscribe(_elapsedToken);
        if (_cooldown->IsRunning()) _cooldown->Stop();
    }
    // Zero means no subscription, which makes repeated calls harmless.
    _elapsedToken = 0;
    _sequence.Kill();
}

void LevelRewardComponent::Destruct(bool isQuit) {
    StopLife();
    PooledComponent::Destruct(isQuit);
}

void LevelRewardComponent::OnDestroy() {
    StopLife();
    _cooldown.reset();
    PooledComponent::OnDestroy();
}

}  // namespace game
