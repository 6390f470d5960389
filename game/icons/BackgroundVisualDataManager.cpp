/*
 * Finds a button background by name in a table shared by all callers. The first request loads the
 * table synchronously into a resettable static slot, and later requests only look the name up.
 */
#include "game/icons/BackgroundVisualDataManager.h"

#include <string>

#include "engine/scene/Resources.h"
#include "framework/core/Debugger.h"
#include "framework/core/ResettableStatic.h"
#include "game/icons/BackgroundVisualDatas.h"

namespace game {
namespace {

// Returned by reference so that GetIcon can fill the slot as well as read it.
std::shared_ptr<BackgroundVisualDatas>& Datas() {
    static framework::ResettableStatic<std::shared_ptr<BackgroundVisualDatas>> datasHolder;
    std::shared_ptr<BackgroundVisualDatas>& datas = datasHolder.Get();
    return datas;
}

}  // namespace

std::shared_ptr<engine::render::Sprite> BackgroundVisualDataManager::GetIcon(std::string_view name) {
    if (!Datas())
        Datas() = engine::Resources::Load<BackgroundVisualDatas>(BackgroundVisualDatas::ResourcePath);
    // A failed load leaves the slot empty, so the next call tries the load again and warns again
    // if it still fails.
    if (!Datas()) {
        framework::Debugger::LogWarning(
            std::string("BackgroundVisualDataManager: the ") + BackgroundVisualDatas::ResourcePath +
            " table is missing or unreadable; no background for \"" + std::string(name) + "\"");
        return nullptr;
    }
    auto background = Datas()->Find(name);
    if (!background)
        framework::Debugger::LogWarning("BackgroundVisualDataManager: no background named \"" +
                                        std::string(name) + "\"");
    return background;
}

}  // namespace game
