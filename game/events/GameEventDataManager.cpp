/*
 * Keeps one state object per event name, so event objects created later under that name share the
 * same state. Get makes a missing entry, Find only looks, and both use one map created on first
 * use.
 */
#include "game/events/GameEventDataManager.h"

#include "framework/core/StaticState.h"
#include "game/events/BaseGameEventData.h"
#include "game/events/GameEvent.h"

namespace game {

std::map<std::string, std::shared_ptr<BaseGameEventData>, std::less<>>& GameEventDataManager::Items() {
    static std::map<std::string, std::shared_ptr<BaseGameEventData>, std::less<>> items;
    static const bool registered = [] {
        framework::StaticState::Register([] { items.clear(); });
        return true;
    }();
    (void)registered;
    return items;
}

std::shared_ptr<BaseGameEventData> GameEventDataManager::Get(const GameEvent& event) {
    auto& items = Items();
    // The name alone decides: an event of another kind under a known name receives the object made
    // by the first.
    if (const auto found = items.find(event.EventName()); found != items.end()) return found->second;
    auto data = event.MakeData(event.EventName());
    items.emplace(event.EventName(), data);
    return data;
}

std::shared_ptr<BaseGameEventData> GameEventDataManager::Find(std::string_view name) {
    auto& items = Items();
    const auto found = items.find(name);
    return found == items.end() ? nullptr : found->second;
}

// Events holding an object keep it alive, but the next Get for its name makes a new one.
void GameEventDataManager::Clear() { Items().clear(); }

}  // namespace game
