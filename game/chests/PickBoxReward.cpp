/*
 * Carries a choice of rewards from its grant to the popup. Execute comes first and stores the box
 * as pending; OnMove then queues a pick for that entry and flies the icon, and the queue is
 * started when the icon lands. The options themselves are not executed here but by
 * PendingPickBoxes::Settle. The pending id from Execute links all of these steps.
 */
#include "game/chests/PickBoxReward.h"

#include <algorithm>

#include "engine/json/Reader.h"
#include "engine/json/Writer.h"
#include "engine/loop/Engine.h"
#include "engine/util/Guid.h"
#include "framework/core/Debugger.h"
#include "game/chests/PendingPickBoxes.h"
#include "game/chests/PickBoxSceneWatch.h"
#include "game/chests/PickboxQueueCommand.h"
#include "game/icons/IconVisualDataManager.h"
#include "game/queue/QueueCommandExecutor.h"

namespace game {

// The GUID makes GetUniqueKey differ between two boxes of the same content. It is not written by
// WriteJson, so a box read back gets a new one.
PickBoxReward::PickBoxReward() : _instance(engine::Guid::NewGuid().ToString()) {
    Amount = 1;
}

void PickBoxReward::ReadJson(const engine::json::Value& value, PickBoxReward& into) {
    // Runs first, so the amount it reads can be corrected below: 0 becomes 1, while 5 stays 5.
    Reward::ReadJson(value, into);
    // The landing of its icon begins the queue: a box always flies one.
    into.Amount = std::max(into.Amount, 1);
    if (const auto found = value.find("BType"); found != value.end() && !found->is_null())
        into.BoxType = engine::json::Reader::ReadText(*found);
    // Emptied before the early return, so reading into a used object does not keep its old
    // options.
    into.Rewards.clear();
    const auto found = value.find("Rws");
    if (found == value.end() || found->is_null()) return;
    if (!found->is_array()) engine::json::Reader::Fail("a list of rewards", *found);
    for (const auto& element : *found) {
        if (auto reward = Reward::JsonFamily().Read(element)) into.Rewards.push_back(std::move(reward));
    }
}

engine::json::Value PickBoxReward::WriteJson(const PickBoxReward& from, engine::json::Style style) {
    engine::json::Value object = Reward::WriteJson(from, style);
    engine::json::Writer::Append(object, "BType", from.BoxType);
    engine::json::Value list = engine::json::Value::array();
    for (const auto& reward : from.Rewards) {
        // Null options are left out, which moves later ones down: with a null at 1, option 2 is
        // read back as option 1.
        if (reward) list.push_back(Reward::JsonFamily().Write(*reward, style));
    }
    engine::json::Writer::Append(object, "Rws", std::move(list));
    return object;
}

engine::Task<std::shared_ptr<engine::render::Sprite>> PickBoxReward::GetIcon(
    engine::CancellationToken token) {
    auto icon = IconVisualDataManager::GetIcon(BoxType, std::move(token));
    co_return co_await std::move(icon);
}

void PickBoxReward::Execute(bool isCompleted) {
    // Comes first because Add throws when the box cannot be saved; then the base Execute does not
    // run and the box is not reported as granted. Each call saves a new entry.
    _pendingId = PendingPickBoxes::Add(*this);
    // Settles the boxes a scene leaves behind unshown.
    if (engine::Engine::HasCurrent()) engine::Engine::Current().GetSystem<PickBoxSceneWatch>();
    Reward::Execute(isCompleted);
}

void PickBoxReward::OnMove(CollectableType type, engine::Vector3 start, MoveCallback callback) {
    // Covers a box flown before it was executed as well as one settled in the meantime. The icon
    // still flies in both cases, as the base OnMove below is called on every path.
    if (_pendingId.empty() || !PendingPickBoxes::Has(_pendingId)) {
        framework::Debugger::Log("PickBoxReward: the box " + GetUniqueKey() +
                                 " is not pending (never granted, or already settled); no pick is queued");
    } else if (PickboxQueueCommand::IsQueued(_pendingId)) {
        framework::Debugger::Log("PickBoxReward: the box " + GetUniqueKey() +
                                 " is already queued; it flies again only");
    } else {
        const auto pending = QueueCommandExecutor::GetItems(Layer);
        int index = 0;
        // Counts the picks at the head of the layer to keep them in order. With pick, pick, chest
        // waiting, the index is 2 and the new pick goes in ahead of the chest.
        while (index < static_cast<int>(pending.size()) &&
               dynamic_cast<const PickboxQueueCommand*>(pending[static_cast<std::size_t>(index)].get()))
            ++index;
        // The command shares ownership of this box, so the box must itself be held by a
        // shared_ptr.
        const auto self = std::static_pointer_cast<PickBoxReward>(shared_from_this());
        QueueCommandExecutor::Add(std::make_shared<PickboxQueueCommand>(self, Layer), index);
    }
    // The queue starts on landing, before the caller's callback, and so also when no pick was
    // added.
    Reward::OnMove(type, start, [callback](Reward& reward) {
        QueueCommandExecutor::Begin();
        if (callback) callback(reward);
    });
}

void PickBoxReward::SendAnalytics() {
    SendSource("pickbox", true);
}

}  // namespace game
