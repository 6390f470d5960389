/*
 * Serves icons by name from one shared table, loading it on first need. GetIcon waits for the load
 * without blocking, while HasIcon loads on the spot, and both fill the same static slot, so
 * whichever succeeds first spares the other the load.
 */
#include "game/icons/IconVisualDataManager.h"

#include "engine/scene/Resources.h"
#include "framework/core/Debugger.h"
#include "framework/core/ResettableStatic.h"
#include "game/icons/IconVisualDatas.h"

namespace game {
namespace {

std::shared_ptr<IconVisualDatas>& Datas() {
    static framework::ResettableStatic<std::shared_ptr<IconVisualDatas>> datasHolder;
    std::shared_ptr<IconVisualDatas>& datas = datasHolder.Get();
    return datas;
}

}  // namespace

engine::Task<std::shared_ptr<engine::render::Sprite>> IconVisualDataManager::GetIcon(
    std::string name, engine::CancellationToken token) {
    if (!Datas()) {
        auto loading = engine::Resources::LoadAsync<IconVisualDatas>(IconVisualDatas::ResourcePath, token);
        // The right side is evaluated first, so the slot is fetched after the wait and not held
        // across it.
        Datas() = co_await std::move(loading);
    }
    const std::shared_ptr<IconVisualDatas> datas = Datas();
    if (!datas) {
        framework::Debugger::LogWarning(std::string("IconVisualDataManager: the ") +
                                        IconVisualDatas::ResourcePath +
                                        " table is missing or unreadable; no icon for \"" + name + "\"");
        co_return nullptr;
    }
    auto icon = datas->Find(name);
    if (!icon) framework::Debugger::LogWarning("IconVisualDataManager: no icon named \"" + name + "\"");
    co_return icon;
}

bool IconVisualDataManager::HasIcon(const std::string& name) {
    // A table that cannot be loaded gives false without a warning here, and the next call tries
    // again.
    if (!Datas()) Datas() = engine::Resources::Load<IconVisualDatas>(IconVisualDatas::ResourcePath);
    return Datas() && Datas()->Find(name) != nullptr;
}

}  // namespace game
