#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Image.h"
#include "framework/pooling/PooledUIComponent.h"
#include "game/collectables/ICollectable.h"

namespace game {

// One pooled flying icon: it pops out to a random point near its start, waits its Delay, then
// flies to its end in 0.5 s, slow first and fast at the end. It lands Duration + Delay + 0.5 s
// after Initialize. Destroying or giving it back kills both motions, so their callbacks never run.
class RewardCollectable : public framework::PooledUIComponent, public ICollectable {
public:
    // The flight's length; the pop-out's is Duration.
    static constexpr double FlightSeconds = 0.5;

    // Set by the template: the picture, the pop-out's radius in world units and its length.
    engine::Ref<engine::ui::Image> icon;
    float circleDistance = 0.3f;
    float duration = 0.5f;

    engine::ui::Image* Icon() const { return icon.Get(); }
    engine::Vector2 Size();
    void SetSize(engine::Vector2 size);

    void SetPosition(engine::Vector3 position) override;
    float Duration() const override { return duration; }
    void SetDuration(float seconds) override { duration = seconds; }
    float Delay() const override { return _delay; }
    void SetDelay(float seconds) override { _delay = seconds; }
    bool AutoDestruct() const override { return _autoDestruct; }
    void SetAutoDestruct(bool autoDestruct) override { _autoDestruct = autoDestruct; }
    void Initialize(engine::Vector3 start, engine::Vector2 end, Callback completed,
                    Callback initialised) override;
    void Prepare(std::shared_ptr<engine::render::Sprite> sprite) override;
    void ChangeEndValue(engine::Vector2 end) override { _end = end; }
    // Kills both motions, then back to the pool.
    void Destruct(bool isQuit) override;

protected:
    void OnDestroy() override;
    // The picture's scale back to 1 for the next use.
    void OnReleased(framework::PoolManager& manager) override;

private:
    void Fly(Callback completed);
    void KillMotions();

    float _delay = 0;
    bool _autoDestruct = true;
    engine::Vector3 _start;
    engine::Vector2 _end;
    engine::tween::SequenceHandle _sequence;
    engine::tween::TweenHandle _tweener;
};

}  // namespace game
