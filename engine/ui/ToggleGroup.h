#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine::ui {

class Toggle;

// Makes its toggles exclusive: turning one on turns the others off. Without allowSwitchOff one
// of them is always on: clicking the one that is on leaves it on, and an enabled group with
// none on turns its first on.
class ToggleGroup final : public Component {
public:
    bool AllowSwitchOff() const { return _allowSwitchOff; }
    void SetAllowSwitchOff(bool value) { _allowSwitchOff = value; }

    // The active, enabled members that are on, in the order they joined.
    std::vector<Toggle*> ActiveToggles() const;
    bool AnyTogglesOn() const;
    // Turns every member off (regardless of allowSwitchOff), raising their changes if asked.
    void SetAllTogglesOff(bool sendCallback = true);
    // Turns the other members off; a toggle calls it as it turns on.
    void NotifyToggleOn(Toggle& toggle, bool sendCallback = true);
    // With no switch-off: a single member on (the first one already on, else the first member).
    void EnsureValidState();

    // --- called by Toggle as it joins (enabled with this group) and leaves ---
    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);
    std::size_t MemberCount() const;

protected:
    void Start() override;

private:
    std::vector<Ref<Toggle>> Members() const;

    mutable std::vector<Ref<Toggle>> _toggles;
    bool _allowSwitchOff = false;
};

}  // namespace engine::ui
