#pragma once

#include <map>
#include <memory>
#include <typeindex>

#include "game/badges/BadgeCommand.h"

namespace game {

// One rule object per rule class for the process, so the badges of a later menu reuse the rules
// of an earlier one. Tests return it to empty through StaticState.
class BadgeCommandFactory {
public:
    // Made on the first request; on later ones the same rule, made to listen again if a badge
    // that went had stopped it.
    template <class T>
    static std::shared_ptr<T> Get() {
        std::shared_ptr<BadgeCommand>& slot = Commands()[typeid(T)];
        if (!slot) {
            auto made = std::make_shared<T>();
            slot = made;
            made->Begin();
            return made;
        }
        slot->EnsureInitialized();
        return std::static_pointer_cast<T>(slot);
    }
    static void Reset();

private:
    static std::map<std::type_index, std::shared_ptr<BadgeCommand>>& Commands();
};

}  // namespace game
