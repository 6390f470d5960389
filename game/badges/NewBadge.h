#pragma once

#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "framework/ui/BaseUIComponent.h"
#include "game/badges/BadgeCommand.h"
#include "game/ui/TransitionComponent.h"

namespace game {

// A menu marker that shows while one of its rules finds something to collect. It sits on an
// always-active holder; the transition's element is the marker, which deactivates while hidden.
class NewBadge : public framework::BaseUIComponent {
public:
    // Set by the scene.
    engine::Ref<TransitionComponent> transition;

    bool Visibility() const { return _visibility; }
    const std::vector<std::shared_ptr<BadgeCommand>>& Commands() const { return _commands; }

    // Asks the rules in order, stops at the first that holds, and animates the marker only when
    // it is not already in that state.
    void Execute(BadgeCommand* command);

protected:
    // The rules this badge asks, in order.
    virtual std::vector<std::shared_ptr<BadgeCommand>> MakeCommands() = 0;

    void Start() override;
    void OnDestroy() override;

private:
    std::vector<std::shared_ptr<BadgeCommand>> _commands;
    std::vector<engine::EventToken> _tokens;
    bool _visibility = false;
};

}  // namespace game
