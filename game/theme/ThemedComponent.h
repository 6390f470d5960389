#pragma once

#include "engine/core/Event.h"
#include "framework/ui/BaseUIComponent.h"
#include "game/theme/ThemeMode.h"

namespace game {

// Base of everything whose look follows the theme: whenever it becomes active it applies the
// current theme and follows changes; while inactive it does not, and catches up when it is active
// again.
class ThemedComponent : public framework::BaseUIComponent {
public:
    virtual void ApplyTheme(ThemeMode mode) = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Follow();
    void Unfollow();

private:
    engine::EventToken _subscription = 0;
};

}  // namespace game
