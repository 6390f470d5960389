/*
 * Keeps one store in a resettable static and hands out shared ownership, so a caller's store stays
 * alive after Install replaces it.
 */
#include "game/startup/DeviceStore.h"

#include "framework/core/ResettableStatic.h"

namespace game {
namespace {

std::shared_ptr<engine::KeyValueStore>& Store() {
    static framework::ResettableStatic<std::shared_ptr<engine::KeyValueStore>> storeHolder;
    std::shared_ptr<engine::KeyValueStore>& store = storeHolder.Get();
    return store;
}

}  // namespace

void DeviceStore::Install(std::shared_ptr<engine::KeyValueStore> store) {
    Store() = std::move(store);
}

std::shared_ptr<engine::KeyValueStore> DeviceStore::Shared() {
    auto& store = Store();
    // Installing null also leads here: the next use opens the default file.
    if (!store) store = std::make_shared<engine::KeyValueStore>(engine::KeyValueStore::DefaultFile());
    return store;
}

}  // namespace game
