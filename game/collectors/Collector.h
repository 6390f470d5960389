#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/BaseUIComponent.h"
#include "framework/ui/CounterText.h"
#include "game/collectors/ICollector.h"

namespace game {

// A HUD counter: it shows what the landed icons bring, which is not always the player record's
// value (a payment shows at once, a gain when its icons land).
class Collector : public framework::BaseUIComponent, public ICollector {
public:
    // Raised after every SetValue and AddValue.
    engine::Event<Collector&> ValueChanged;

    // Set by the scene; either may be empty.
    engine::Ref<framework::CounterText> counter;
    engine::Ref<engine::RectTransform> pivot;

    engine::RectTransform* Pivot() const override { return pivot.Get(); }
    int Amount() const override { return counter ? counter->Value() : 0; }
    void SetValue(int amount, bool animated) override;
    // Shows what the counter shows plus amount.
    void AddValue(int amount, bool animated);
    template <typename T>
    bool TryGetComponent(T*& component) const {
        return GetGameObject().TryGetComponent(component);
    }

protected:
    virtual void OnValueChanged();
};

}  // namespace game
