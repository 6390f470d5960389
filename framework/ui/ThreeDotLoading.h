#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/SequenceHandle.h"
#include "framework/ui/BaseUIComponent.h"

namespace framework {

// Three dots (or any number) that grow to full size one after the other, looping from their
// start scales for as long as the widget lives.
class ThreeDotLoading : public BaseUIComponent {
public:
    // Set by the scene before the widget is created.
    void SetItems(const std::vector<engine::GameObject*>& items) {
        _items.assign(items.begin(), items.end());
    }
    void SetTiming(float delay, float duration, engine::tween::Ease ease) {
        _delay = delay;
        _duration = duration;
        _ease = ease;
    }
    bool IsPlaying() const { return _sequence.IsPlaying(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<engine::Ref<engine::GameObject>> _items;
    float _delay = 0.1f;
    float _duration = 0.5f;
    engine::tween::Ease _ease = engine::tween::Ease::InElastic;
    engine::tween::SequenceHandle _sequence;
};

}  // namespace framework
