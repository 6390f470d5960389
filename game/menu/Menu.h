#pragma once

#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/theme/ThemedComponent.h"

namespace game {

// One page of the menu with its tab in the bottom bar. The page shows and takes taps only while
// active; the tab shows its active or passive icon and colours its title.
class Menu : public ThemedComponent {
public:
    // Raised by Activate when the page's look changed: (this tab, is it active now).
    engine::Event<Menu&, bool> Activated;

    // Set by the scene.
    engine::Ref<engine::GameObject> activeIcon;
    engine::Ref<engine::GameObject> passiveIcon;
    engine::Ref<engine::ui::Text> title;
    engine::Color activeColor = engine::Color::White();
    engine::Color lightColor = engine::Color::Black();
    engine::Color darkColor = engine::Color::White();

    // Nothing, not even the event, when the page already has the wanted alpha.
    void Activate(bool isActive);
    bool IsActive() const { return _isActive; }
    void ApplyTheme(ThemeMode mode) override;

private:
    void PaintTitle();

    engine::Color _passiveColor = engine::Color::Black();
    bool _isActive = false;
};

}  // namespace game
