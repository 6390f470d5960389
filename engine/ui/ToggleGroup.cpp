/*
 * Keeps the toggles that joined, in order, and changes them through their own setters, so their
 * checks and events run as usual. The loops that call toggles walk the copy Members returns, since
 * a callback may join or leave meanwhile. A toggle turning on calls NotifyToggleOn, whose calls
 * back only turn toggles off and so do not notify the group again.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine::ui {

std::vector<Ref<Toggle>> ToggleGroup::Members() const {
    // Dead references are dropped even on const reads, which is why _toggles is mutable.
    std::erase_if(_toggles, [](const Ref<Toggle>& t) { return !t; });
    return _toggles;
}

std::size_t ToggleGroup::MemberCount() const {
    return Members().size();
}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    const auto members = Members();
    if (std::find(members.begin(), members.end(), Ref<Toggle>(&toggle)) == members.end())
        _toggles.emplace_back(&toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    std::erase_if(_toggles, [&](const Ref<Toggle>& t) { return !t || t.Get() == &toggle; });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (const auto& ref : Members()) {
        if (Toggle* t = ref.Get(); t->IsActiveAndEnabled() && t->IsOn()) on.push_back(t);
    }
    return on;
}

bool ToggleGroup::AnyTogglesOn() const {
    return !ActiveToggles().empty();
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    // The last one on could not go off otherwise.
    const bool allowed = _allowSwitchOff;
    _allowSwitchOff = true;
    for (const auto& ref : Members()) {
        if (Toggle* t = ref.Get()) sendCallback ? t->SetIsOn(false) : t->SetIsOnWithoutNotify(false);
    }
    _allowSwitchOff = allowed;
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool sendCallback) {
    // The caller is on, so each of the others may go off even without switch-off.
    for (const auto& ref : Members()) {
        Toggle* t = ref.Get();
        if (!t || t == &toggle || !t->IsOn()) continue;
        sendCallback ? t->SetIsOn(false) : t->SetIsOnWithoutNotify(false);
    }
}

void ToggleGroup::EnsureValidState() {
    if (_allowSwitchOff || !IsActiveAndEnabled()) return;
    // With none on, the first active member goes on. With the second and third on, the second is
    // at the front and the third goes off.
    const auto on = ActiveToggles();
    if (on.empty()) {
        for (const auto& ref : Members()) {
            if (Toggle* t = ref.Get(); t->IsActiveAndEnabled()) {
                t->SetIsOn(true);
                return;
            }
        }
        return;
    }
    NotifyToggleOn(*on.front());
}

void ToggleGroup::Start() {
    EnsureValidState();
}

}  // namespace engine::ui
