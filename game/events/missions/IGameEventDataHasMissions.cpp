/*
 * Copies the mission entries into a fresh list, stores it in the player's event data under the
 * mission key, and only then calls UpdateData.
 */
#include "game/events/missions/IGameEventDataHasMissions.h"

#include <memory>

#include "game/config/ShortKeysManager.h"

namespace game {

std::string IGameEventDataHasMissions::GetMissionKey() const { return ShortKeysManager::ToShort("Missions"); }

void IGameEventDataHasMissions::UpdateMissionProgress() {
    auto list = std::make_shared<framework::JsonDataList>();
    for (const framework::JsonEditableData& entry : Missions()) list->push_back(entry);
    PlayerEventData().AddObjectList(GetMissionKey(), list);
    UpdateData();
}

}  // namespace game
