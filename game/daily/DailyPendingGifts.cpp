/*
 * Stores owed rewards as JSON text under one device key and pays them all or none. Set writes that
 * text and Get parses it back; Grant executes what Get returns and empties the list inside one
 * transaction. The player record lives in memory, beyond the transaction's reach, so Grant copies
 * it first and restores it on failure.
 */
#include "game/daily/DailyPendingGifts.h"

#include <stdexcept>
#include <string>

#include "engine/json/Json.h"
#include "engine/json/Reader.h"
#include "engine/json/Writer.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/util/DateTimeFormat.h"
#include "engine/util/WallClock.h"
#include "framework/core/Debugger.h"
#include "framework/serialization/CacheSystem.h"
#include "game/player/User.h"
#include "game/player/UserManager.h"
#include "game/rewards/Reward.h"
#include "game/startup/DeviceStore.h"

namespace game {
namespace {

using framework::Debugger;

void KeepUnreadable(const std::string& text, const std::exception& error) {
    engine::DeviceKeys storage = DeviceStore::Keys();
    const std::string stamp =
        engine::DateTimeFormat::Format(engine::WallClock::UtcNow(), "yyyyMMdd'T'HHmmss'Z'");
    std::string key = std::string(DailyPendingGifts::UnreadableKeyPrefix) + stamp;
    // The stamp stops at whole seconds, so a second unreadable list within the same second gets
    // the suffix "_2", the next "_3", and no kept text is overwritten.
    for (int n = 2; storage.HasKey(key); ++n)
        key = std::string(DailyPendingGifts::UnreadableKeyPrefix) + stamp + "_" + std::to_string(n);
    storage.SetString(key, text);
    storage.DeleteKey(DailyPendingGifts::Key);
    Debugger::LogError(std::string("DailyPendingGifts: the pending month gifts cannot be read (") + error.what() +
                       "); they are kept under \"" + key + "\"");
}

}  // namespace

std::vector<std::shared_ptr<Reward>> DailyPendingGifts::Get() {
    if (!DeviceStore::Shared()) return {};
    const std::optional<std::string> text = DeviceStore::Keys().GetString(Key);
    if (!text || text->empty()) return {};
    try {
        std::vector<std::shared_ptr<Reward>> rewards;
        engine::json::Reader::Read(engine::Json::Parse(*text), rewards);
        // A JSON null would become a null pointer, which Grant dereferences. A list of nothing but
        // nulls therefore reads as empty.
        std::erase(rewards, nullptr);
        return rewards;
    } catch (const std::exception& error) {
        KeepUnreadable(*text, error);
        return {};
    }
}

bool DailyPendingGifts::HasAny() {
    // This parses the whole list, so even this check can move unreadable text aside.
    return !Get().empty();
}

void DailyPendingGifts::Set(const std::vector<std::shared_ptr<Reward>>& rewards) {
    // Get treats a missing store as empty, but a write must throw, or the caller would believe the
    // gifts were saved.
    if (!DeviceStore::Shared()) throw std::runtime_error("there is no device store for the owed gifts");
    engine::DeviceKeys storage = DeviceStore::Keys();
    if (rewards.empty()) {
        storage.DeleteKey(Key);
        return;
    }
    storage.SetString(Key, engine::Json::Dump(engine::json::Writer::Write(rewards, engine::json::Style::Default)));
}

std::vector<std::shared_ptr<Reward>> DailyPendingGifts::Grant() {
    std::vector<std::shared_ptr<Reward>> rewards = Get();
    if (rewards.empty()) return {};
    User* record = UserManager::Record();
    const std::optional<User> before = record ? std::optional<User>(*record) : std::nullopt;
    const std::shared_ptr<engine::KeyValueStore> store = DeviceStore::Shared();
    try {
        if (!store) throw std::runtime_error("there is no device store");
        // Money: the commit is fully synced.
        engine::KeyValueStore::Transaction transaction(*store, engine::StoreSync::Full);
        // If the third reward throws, the first two are undone with it.
        for (const std::shared_ptr<Reward>& reward : rewards) reward->Execute(false);
        Set({});
        if (!transaction.Commit()) throw std::runtime_error("the store refused to save the grant");
    } catch (const std::exception& error) {
        // Assigns into the existing object, so pointers to the record stay valid.
        if (record && before) *record = *before;
        Debugger::LogError(std::string("DailyPendingGifts: the pending month gifts were not granted (") +
                           error.what() + "); they stay for the next try");
        return {};
    }
    return rewards;
}

}  // namespace game
