#pragma once

#include <map>
#include <memory>
#include <string>

namespace game {

class BaseGameEventData;
class GameEvent;

// Event name -> its state object, for the whole run: a name keeps the first object made for it.
// StaticState::ResetAll empties it.
class GameEventDataManager {
public:
    static std::shared_ptr<BaseGameEventData> Get(const GameEvent& event);
    static void Clear();

private:
    static std::map<std::string, std::shared_ptr<BaseGameEventData>, std::less<>>& Items();
};

}  // namespace game
