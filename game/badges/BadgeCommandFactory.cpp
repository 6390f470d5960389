/*
 * Keeps the rule table as a function-local static, built on first use.
 */
#include "game/badges/BadgeCommandFactory.h"

#include "framework/core/StaticState.h"

namespace game {

std::map<std::type_index, std::shared_ptr<BadgeCommand>>& BadgeCommandFactory::Commands() {
    static std::map<std::type_index, std::shared_ptr<BadgeCommand>> commands;
    // The initialiser runs once, so the reset hook is registered a single time.
    static const bool registered = [] {
        framework::StaticState::Register([] { Reset(); });
        return true;
    }();
    (void)registered;
    return commands;
}

void BadgeCommandFactory::Reset() { Commands().clear(); }

}  // namespace game
