/*
 * Keeps granted but undecided pick boxes in the device store and turns each into one granted
 * option. Add writes a box under a fresh id; Settle later grants an option and removes the entry
 * within one transaction, so the entry's presence is what tells whether a box is still owed. There
 * is no copy in memory: each operation reads the stored list again. SettleUnqueued closes the
 * boxes that nothing in the queue refers to.
 */
#include "game/chests/PendingPickBoxes.h"

#include <optional>
#include <set>
#include <stdexcept>

#include "engine/json/Json.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/util/DateTimeFormat.h"
#include "engine/util/Guid.h"
#include "engine/util/WallClock.h"
#include "framework/core/Debugger.h"
#include "game/chests/BaseChestReward.h"
#include "game/chests/ChestRewardCommand.h"
#include "game/chests/PickBoxReward.h"
#include "game/chests/PickboxQueueCommand.h"
#include "game/player/User.h"
#include "game/player/UserManager.h"
#include "game/queue/PurchasePopupQueueCommand.h"
#include "game/queue/QueueCommandExecutor.h"
#include "game/startup/DeviceStore.h"

namespace game {
namespace {

using engine::json::Value;
using framework::Debugger;

// Moves `text` aside under a new stamped key, with one log line.
void KeepUnreadable(const std::string& text, const std::string& what, const std::string& why) {
    engine::DeviceKeys storage = DeviceStore::Keys();
    const std::string stamp =
        engine::DateTimeFormat::Format(engine::WallClock::UtcNow(), "yyyyMMdd'T'HHmmss'Z'");
    const std::string prefix = std::string(PendingPickBoxes::UnreadableKeyPrefix) + stamp;
    std::string key = prefix;
    // The stamp has a resolution of one second, so two texts moved within the same second would
    // share a key. The first keeps the plain stamp, the next gets "_2", then "_3", and none
    // overwrites another.
    for (int n = 2; storage.HasKey(key); ++n) key = prefix + "_" + std::to_string(n);
    storage.SetString(key, text);
    Debugger::LogError("PendingPickBoxes: " + what + " cannot be read (" + why + "); it is kept under \"" +
                       key + "\"");
}

// The stored list; an unreadable one is moved aside and reads as empty.
Value ReadList() {
    // Without a store the list reads as empty, so Has and Settle find nothing; only Add reports
    // the missing store by throwing.
    if (!DeviceStore::Shared()) return Value::object();
    engine::DeviceKeys storage = DeviceStore::Keys();
    const std::string text = storage.GetString(PendingPickBoxes::Key);
    if (text.empty()) return Value::object();
    try {
        Value list = engine::Json::Parse(text);
        if (!list.is_object()) throw std::runtime_error("not an object of boxes");
        return list;
    } catch (const std::exception& error) {
        KeepUnreadable(text, "the pending pick boxes", error.what());
        // Deleted only after the copy is written. Without this, each later read would fail again
        // and make another copy. It also means that Has and Ids, which look read-only, can write
        // to the store.
        storage.DeleteKey(PendingPickBoxes::Key);
        return Value::object();
    }
}

void WriteList(const Value& list) {
    engine::DeviceKeys storage = DeviceStore::Keys();
    // An empty list is stored as no key at all, which ReadList reads back as an empty object.
    if (list.empty()) {
        storage.DeleteKey(PendingPickBoxes::Key);
    } else {
        storage.SetString(PendingPickBoxes::Key, engine::Json::Dump(list));
    }
}

std::shared_ptr<PickBoxReward> ReadBox(const Value& entry) {
    auto box =
        std::dynamic_pointer_cast<PickBoxReward>(std::shared_ptr<Reward>(Reward::JsonFamily().Read(entry)));
    // The cast gives null both when the entry reads as no reward and when it is another kind of
    // reward; Settle treats either as unreadable.
    if (!box) throw std::runtime_error("not a pick box");
    return box;
}

// The ids of boxes the queue will still show: picks, and boxes among the contents of a queued chest
// or summary.
void CollectHeld(const std::vector<std::shared_ptr<Reward>>& rewards, std::set<std::string>& held) {
    for (const auto& reward : rewards) {
        if (const auto* box = dynamic_cast<const PickBoxReward*>(reward.get())) {
            held.insert(box->PendingId());
        } else if (const auto* chest = dynamic_cast<const BaseChestReward*>(reward.get())) {
            // Granted() is a list of reward lists, and a chest may hold further chests, so each
            // list is searched by the same function.
            for (const auto& granted : chest->Granted()) CollectHeld(granted, held);
        }
    }
}

std::set<std::string> HeldByQueue() {
    std::set<std::string> held;
    for (const auto& command : QueueCommandExecutor::Items()) {
        if (const auto* pick = dynamic_cast<const PickboxQueueCommand*>(command.get())) {
            // A box that was never executed adds an empty id, which matches no entry because Add
            // uses GUIDs as keys.
            if (pick->Box()) held.insert(pick->Box()->PendingId());
        } else if (const auto* chest = dynamic_cast<const ChestRewardCommand*>(command.get())) {
            CollectHeld(chest->Contents(), held);
        } else if (const auto* summary = dynamic_cast<const PurchasePopupQueueCommand*>(command.get())) {
            // A gift or purchase summary still to show flies its boxes and chests when it does.
            CollectHeld(summary->Rewards(), held);
        }
    }
    return held;
}

}  // namespace

std::string PendingPickBoxes::Add(const PickBoxReward& box) {
    const std::shared_ptr<engine::KeyValueStore> store = DeviceStore::Shared();
    if (!store) throw std::runtime_error("there is no device store for the pick box");
    // Opened before the read, so reading the list and writing it back belong to the same
    // transaction.
    engine::KeyValueStore::Transaction transaction(*store);
    Value list = ReadList();
    std::string id = engine::Guid::NewGuid().ToString();
    while (list.contains(id)) id = engine::Guid::NewGuid().ToString();
    // The written form does not include the pending id. A box read back from the store has an
    // empty PendingId, and only the key identifies it.
    list[id] = Reward::JsonFamily().Write(box, engine::json::Style::Cache);
    WriteList(list);
    if (!transaction.Commit()) throw std::runtime_error("the store refused to save the pick box");
    return id;
}

bool PendingPickBoxes::Has(const std::string& id) {
    return !id.empty() && ReadList().contains(id);
}

std::vector<std::string> PendingPickBoxes::Ids() {
    std::vector<std::string> ids;
    const Value list = ReadList();
    for (const auto& [id, entry] : list.items()) ids.push_back(id);
    return ids;
}

std::shared_ptr<Reward> PendingPickBoxes::Settle(const std::string& id, int index) {
    Value list = ReadList();
    const auto found = list.find(id);
    // This is what makes a second call harmless: once an entry is gone, a later Settle for the
    // same id grants nothing.
    if (id.empty() || found == list.end()) return nullptr;
    std::shared_ptr<PickBoxReward> box;
    try {
        box = ReadBox(*found);
    } catch (const std::exception& error) {
        // Wrapped as an object with the id as its key, so the copy has the same form as the stored
        // list. Only this entry is dropped; the other boxes stay pending.
        KeepUnreadable(Value{{id, *found}}.dump(), "the pending pick box " + id, error.what());
        list.erase(id);
        WriteList(list);
        return nullptr;
    }
    // With three options, indexes 0 to 2 are valid; -1 or 3 gives null and leaves the entry. With
    // no options every index goes on, so that the empty box is removed and does not stay pending
    // for good.
    const bool hasOption = index >= 0 && static_cast<std::size_t>(index) < box->Rewards.size();
    if (!hasOption && !box->Rewards.empty()) {
        Debugger::LogWarning("PendingPickBoxes: the box " + id + " has no option " + std::to_string(index) +
                             "; it stays pending");
        return nullptr;
    }
    std::shared_ptr<Reward> option = hasOption ? box->Rewards[static_cast<std::size_t>(index)] : nullptr;
    User* record = UserManager::Record();
    // Executing the option can change the player record in memory, which the store's transaction
    // does not cover, so a full copy is taken to restore it from.
    const std::optional<User> before = record ? std::optional<User>(*record) : std::nullopt;
    try {
        // Money: the commit is fully synced.
        engine::KeyValueStore::Transaction transaction(*DeviceStore::Shared(), engine::StoreSync::Full);
        if (option) {
            // The option comes from the stored entry, not from the box the popup shows, so the
            // reason and place are set on it here, before Execute.
            option->Reason = box->Reason;
            option->Place = box->Place;
            option->Execute(false);
        }
        // Removed in the same transaction as the grant. In separate commits, a kill between them
        // could lose the option or grant it twice.
        list.erase(id);
        WriteList(list);
        if (!transaction.Commit()) throw std::runtime_error("the store refused to save the pick");
    } catch (const std::exception& error) {
        // Puts the record back by value, so pointers to it stay valid.
        if (record && before) *record = *before;
        Debugger::LogError("PendingPickBoxes: the box " + id + " was not settled (" + error.what() +
                           "); it stays pending");
        return nullptr;
    }
    if (!option)
        Debugger::LogWarning("PendingPickBoxes: the box " + id + " holds no options; nothing is granted");
    return option;
}

int PendingPickBoxes::SettleUnqueued() {
    // Taken once before the loop. Ids() also returns its own list, so Settle can remove entries
    // while the loop runs.
    const std::set<std::string> held = HeldByQueue();
    int settled = 0;
    for (const std::string& id : Ids()) {
        if (held.count(id)) continue;
        Debugger::Log("PendingPickBoxes: the box " + id + " will not be shown; its first option is granted");
        (void)Settle(id, 0);
        ++settled;
    }
    return settled;
}

}  // namespace game
