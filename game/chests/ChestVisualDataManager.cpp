/*
 * Keeps a table from chest type to look names and fetches the sprites on demand. Initialize
 * replaces the whole table; while it is empty, GetData gives null and GetSprite throws. A sprite
 * is stored in its type's entry after the first successful fetch, so a later request for the same
 * look does not ask the resources manager again.
 */
#include "game/chests/ChestVisualDataManager.h"

#include <stdexcept>

#include "framework/core/Debugger.h"
#include "framework/core/StaticState.h"
#include "game/services/resources/ResourcesManager.h"

namespace game {
namespace {

std::map<std::string, ChestVisualDataManager::Entry>& Pairs() {
    static std::map<std::string, ChestVisualDataManager::Entry> pairs;
    static const bool registered = [] {
        // Registered once, along with the map's creation. The reset drops the stored sprites too,
        // since they live in the entries.
        framework::StaticState::Register([] { pairs.clear(); });
        return true;
    }();
    (void)registered;
    return pairs;
}

}  // namespace

void ChestVisualDataManager::Initialize() {
    const auto datas = ResourcesManager::GetChestVisualDatas();
    Initialize(datas.get());
}

void ChestVisualDataManager::Initialize(const ChestVisualDatas* datas) {
    auto& pairs = Pairs();
    // Cleared before the null check, so loading a missing table leaves no types instead of the old
    // ones. Pointers given out earlier by GetData are invalid from here on.
    pairs.clear();
    if (!datas) {
        framework::Debugger::LogWarning("ChestVisualDataManager: no chest looks were loaded; chests show the empty "
                                        "picture");
        return;
    }
    for (const ChestVisualData& data : datas->Datas()) {
        Entry entry{data.type, {}, {}};
        for (const ChestItemVisualData& look : data.datas) {
            // Looks without an id are skipped. Of two looks with the same id the first wins, with
            // no warning: "1" with sprite a, then "1" with sprite b, keeps a.
            if (!look.id.empty()) entry.spriteNames.try_emplace(look.id, look.sprite);
        }
        if (!pairs.try_emplace(data.type, std::move(entry)).second)
            framework::Debugger::LogWarning("ChestVisualDataManager: chest type '" + data.type +
                                            "' is listed twice; the later entry is ignored");
    }
}

const ChestVisualDataManager::Entry* ChestVisualDataManager::GetData(const std::string& type) {
    const auto& pairs = Pairs();
    const auto found = pairs.find(type);
    return found == pairs.end() ? nullptr : &found->second;
}

engine::Task<std::shared_ptr<engine::render::Sprite>> ChestVisualDataManager::GetSprite(
    std::string type, engine::CancellationToken, std::string lookId) {
    auto& pairs = Pairs();
    const auto entry = pairs.find(type);
    if (entry == pairs.end()) throw std::invalid_argument("no chest type '" + type + "' in the chest looks");
    const auto name = entry->second.spriteNames.find(lookId);
    if (name == entry->second.spriteNames.end())
        throw std::invalid_argument("chest type '" + type + "' has no look '" + lookId + "'");
    if (const auto kept = entry->second.sprites.find(lookId); kept != entry->second.sprites.end())
        co_return kept->second;
    if (auto sprite = ResourcesManager::GetChestSprite(name->second)) {
        entry->second.sprites[lookId] = sprite;
        co_return sprite;
    }
    // Not stored under the look, so the next request tries the atlas again.
    co_return ResourcesManager::EmptySprite();
}

std::size_t ChestVisualDataManager::Count() {
    return Pairs().size();
}

}  // namespace game
