/*
 * Builds one endless sequence of scale tweens in Awake and kills it in OnDestroy.
 */
#include "framework/ui/ThreeDotLoading.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace framework {

void ThreeDotLoading::Awake() {
    _sequence = engine::tween::NewSequence();
    for (std::size_t i = 0; i < _items.size(); ++i) {
        engine::GameObject* dot = _items[i].Get();
        if (!dot) continue;
        auto grow = engine::tween::Scale(dot->Transform(), 1.0f, _duration);
        grow.SetEase(_ease);
        // With the default timing, dots 0, 1 and 2 start at 0, 0.1 and 0.2 seconds and overlap; an
        // empty slot keeps its gap.
        _sequence.Insert(_delay * static_cast<double>(i), grow);
    }
    _sequence.SetLoops(-1, engine::tween::LoopType::Restart);
    _sequence.SetLink(*this);
}

void ThreeDotLoading::OnDestroy() {
    _sequence.Kill();
    BaseUIComponent::OnDestroy();
}

}  // namespace framework
