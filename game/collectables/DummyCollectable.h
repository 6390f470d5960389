/*
 * Stands in for a flying icon where nothing can be shown: position, picture and target are
 * ignored, and landing needs no tween or frame.
 */
#pragma once

#include "game/collectables/ICollectable.h"

namespace game {

// An icon that lands the moment it is started: initialised, then completed.
class DummyCollectable final : public ICollectable {
public:
    void SetPosition(engine::Vector3) override {}
    float Duration() const override { return _duration; }
    void SetDuration(float seconds) override { _duration = seconds; }
    float Delay() const override { return _delay; }
    void SetDelay(float seconds) override { _delay = seconds; }
    bool AutoDestruct() const override { return _autoDestruct; }
    void SetAutoDestruct(bool autoDestruct) override { _autoDestruct = autoDestruct; }
    void Initialize(engine::Vector3 start, engine::Vector2 end, Callback completed,
                    Callback initialised) override;
    void Prepare(std::shared_ptr<engine::render::Sprite>) override {}
    void ChangeEndValue(engine::Vector2) override {}
    bool ShowsPicture() const override { return false; }

private:
    // Kept only so the getters return what was set; Initialize does not wait for either.
    float _duration = 0;
    float _delay = 0;
    // False, unlike in RewardCollectable, as there is no pool to return to.
    bool _autoDestruct = false;
};

}  // namespace game
