/*
 * Loads offer looks by key and keeps each parsed look with its asset handle until Release.
 * Failures are logged and leave the key absent, so one bad look does not stop the others from
 * loading.
 */
#include "game/offers/OfferLooks.h"

#include <exception>

#include "framework/core/Debugger.h"
#include "game/services/resources/ResourcesManager.h"

namespace game {

engine::Task<> OfferLooks::Load(std::string key) {
    // The key is taken by value, so it stays valid while the coroutine is suspended.
    if (key.empty() || _looks.contains(key)) co_return;
    engine::Task<engine::sdk::AssetHandle> load = ResourcesManager::GetOfferVisualData(key);
    engine::sdk::AssetHandle handle = co_await std::move(load);
    if (!handle.IsValid() || handle.Status() != engine::sdk::AssetStatus::Succeeded) {
        framework::Debugger::LogWarning("OfferLooks: the look \"" + key + "\" did not load; its offers are left out");
        handle.Release();
        co_return;
    }
    try {
        // The right side runs first: if FromJson throws, no empty look is left under the key and
        // the handle is released below.
        _looks[key] = OfferVisualData::FromJson(handle.Data());
        _handles[key] = handle;
    } catch (const std::exception& error) {
        framework::Debugger::LogError("OfferLooks: the look \"" + key + "\" cannot be read (" + error.what() +
                                      "); its offers are left out");
        handle.Release();
    }
}

const OfferVisualData* OfferLooks::Find(std::string_view key) const {
    const auto found = _looks.find(key);
    return found == _looks.end() ? nullptr : &found->second;
}

void OfferLooks::Release() {
    for (auto& [key, handle] : _handles) handle.Release();
    _handles.clear();
    _looks.clear();
}

}  // namespace game
