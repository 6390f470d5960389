#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace game {

class BaseGameEventData;
class GameEvent;

// Event name -> its state object, for the whole run: a name keeps the first object made for it.
// StaticState::ResetAll empties it.
class GameEventDataManager {
public:
    static std::shared_ptr<BaseGameEventData> Get(const GameEvent& event);
    // The object already made for the name; null when none was.
    static std::shared_ptr<BaseGameEventData> Find(std::string_view name);
    static void Clear();

private:
    static std::map<std::string, std::shared_ptr<BaseGameEventData>, std::less<>>& Items();
};

}  // namespace game
