#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseUIComponent.h"

namespace game {

// One lantern of the streak column: lit for a win of the streak, unlit for a win still needed,
// and marked when it is the streak's latest win.
class LevelStreakObjectComponent : public framework::BaseUIComponent {
public:
    // Set by the template.
    engine::Ref<engine::GameObject> activeLantern;
    engine::Ref<engine::GameObject> deActiveLantern;
    engine::Ref<engine::GameObject> currentIndicator;
    engine::Ref<engine::ui::Text> text;

    void Initialize(int stepValue, bool isActive, bool isCurrent);
    bool IsActive() const { return _isActive; }
    bool IsCurrent() const { return _isCurrent; }
    // Seen or not, at once: the column shows its lanterns one after another.
    void SetShown(bool shown) { SetAlpha(shown ? 1.0f : 0.0f); }

private:
    bool _isActive = false;
    bool _isCurrent = false;
};

}  // namespace game
