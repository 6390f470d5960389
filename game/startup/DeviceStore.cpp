#include "game/startup/DeviceStore.h"

#include "framework/core/StaticState.h"

namespace game {
namespace {

std::shared_ptr<engine::KeyValueStore>& Store() {
    static std::shared_ptr<engine::KeyValueStore> store;
    static const bool registered = [] {
        framework::StaticState::Register([] { store.reset(); });
        return true;
    }();
    (void)registered;
    return store;
}

}  // namespace

void DeviceStore::Install(std::shared_ptr<engine::KeyValueStore> store) {
    Store() = std::move(store);
}

std::shared_ptr<engine::KeyValueStore> DeviceStore::Shared() {
    auto& store = Store();
    if (!store) store = std::make_shared<engine::KeyValueStore>(engine::KeyValueStore::DefaultFile());
    return store;
}

}  // namespace game
