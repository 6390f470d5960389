#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/pooling/PooledComponent.h"

namespace framework {
class Cooldown;
}

namespace game {

// The label that rises where a found group's tile reward sat: its icon and amount, for one
// second of the periodic tick (time scale ignored), then back to its pool.
class LevelRewardComponent : public framework::PooledComponent {
public:
    static constexpr double ScaleSeconds = 0.5;
    // Canvas units in one world unit: the labels' offsets are tuned for a camera view ten
    // world units tall over the 1920-unit reference height.
    static constexpr float WorldUnit = 192;
    // How far a label rises over its life, in world units.
    static constexpr float Rise = 0.4f;

    // Set by the template.
    engine::Ref<engine::ui::Image> _icon;
    engine::Ref<engine::ui::Text> _text;

    LevelRewardComponent();
    ~LevelRewardComponent() override;

    engine::ui::Image* Icon() const { return _icon.Get(); }
    engine::ui::Text* Text() const { return _text.Get(); }
    float Interval() const { return _interval; }
    // Counts the plays, so a late icon can tell it was meant for an earlier one.
    int Plays() const { return _plays; }
    bool IsPlaying() const;

    // Scales in while rising, and starts the life.
    void Play();
    // Stops the rise where it is and goes back to the pool.
    void Destruct(bool isQuit) override;

protected:
    void OnDestroy() override;

private:
    void StopLife();

    float _interval = 1;
    int _plays = 0;
    std::unique_ptr<framework::Cooldown> _cooldown;
    engine::EventToken _elapsedToken = 0;
    engine::tween::SequenceHandle _sequence;
};

}  // namespace game
