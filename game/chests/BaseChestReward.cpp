/*
 * Grants a chest's contents and queues their openings as two separate steps. Execute makes,
 * prepares and executes one set of copies per Amount and stores the sets in _granted; OnMove then
 * takes them out, oldest first, and wraps each in a ChestRewardCommand. The popup therefore shows
 * the very objects that were granted. HoldBackFromCounter reaches only sets that are still stored,
 * so it has to come after Execute and before OnMove.
 */
#include "game/chests/BaseChestReward.h"

#include <algorithm>

#include "engine/json/Reader.h"
#include "engine/json/Writer.h"
#include "game/app/App.h"
#include "game/chests/ChestOpenPopup.h"
#include "game/chests/ChestRewardCommand.h"
#include "game/chests/ChestVisualDataManager.h"
#include "game/popups/PopupService.h"
#include "game/queue/QueueCommandExecutor.h"
#include "game/ui/UIButton.h"

namespace game {

void BaseChestReward::ReadJson(const engine::json::Value& value, BaseChestReward& into) {
    Reward::ReadJson(value, into);
    // The amount decides how many openings queue: a chest always opens at least once.
    into.Amount = std::max(into.Amount, 1);
    // An absent key leaves the field as it was.
    if (const auto found = value.find("I"); found != value.end()) into.ID = engine::json::Reader::ReadText(*found);
    if (const auto found = value.find("O"); found != value.end())
        into.Order = engine::json::Reader::ReadText(*found);
}

engine::json::Value BaseChestReward::WriteJson(const BaseChestReward& from, engine::json::Style style) {
    engine::json::Value object = Reward::WriteJson(from, style);
    engine::json::Writer::Append(object, "I", from.ID);
    engine::json::Writer::Append(object, "O", from.Order);
    return object;
}

engine::Task<std::shared_ptr<engine::render::Sprite>> BaseChestReward::GetIcon(engine::CancellationToken token) {
    auto sprite = ChestVisualDataManager::GetSprite(ID, std::move(token), Order);
    co_return co_await std::move(sprite);
}

// Drops null rewards and failed copies, so PrepareContents and Execute can use each entry without
// a check.
std::vector<std::shared_ptr<Reward>> BaseChestReward::CopyContents() const {
    std::vector<std::shared_ptr<Reward>> contents;
    for (const auto& reward : GetRewards()) {
        if (!reward) continue;
        if (auto copy = reward->Copy()) contents.push_back(std::move(copy));
    }
    return contents;
}

void BaseChestReward::PrepareContents(std::vector<std::shared_ptr<Reward>>& contents) {
    for (const auto& reward : contents) {
        // A reward that already names its own place keeps it.
        if (reward->Place.empty()) reward->Place = Place;
    }
}

void BaseChestReward::Execute(bool isCompleted) {
    // With Amount 3 the contents are copied and executed three times and three sets are stored,
    // while the chest itself reports its execution once, after the loop.
    for (int i = 0; i < std::max(Amount, 1); ++i) {
        std::vector<std::shared_ptr<Reward>> contents = CopyContents();
        PrepareContents(contents);
        for (const auto& reward : contents) reward->Execute(isCompleted);
        _granted.push_back(std::move(contents));
    }
    Reward::OnExecuted(isCompleted);
}

void BaseChestReward::HoldBackFromCounter() {
    for (const auto& contents : _granted) {
        for (const auto& reward : contents) {
            if (reward) reward->HoldBackFromCounter();
        }
    }
}

std::vector<std::shared_ptr<Reward>> BaseChestReward::TakeGranted() {
    // A chest that is moved without having been executed still gets something to show; these
    // copies are prepared but not executed here.
    if (_granted.empty()) {
        std::vector<std::shared_ptr<Reward>> contents = CopyContents();
        PrepareContents(contents);
        return contents;
    }
    std::vector<std::shared_ptr<Reward>> contents = std::move(_granted.front());
    _granted.pop_front();
    return contents;
}

void BaseChestReward::OnMove(CollectableType type, engine::Vector3 start, MoveCallback callback) {
    // Finds the slot behind the chest commands that already lead the layer. With two chests and
    // then another command pending, an Amount of 2 inserts at 2 and 3, so the other command moves
    // from 2 to 4 and the openings keep their order.
    const auto pending = QueueCommandExecutor::GetItems(Layer);
    int index = 0;
    while (index < static_cast<int>(pending.size()) &&
           dynamic_cast<const ChestRewardCommand*>(pending[static_cast<std::size_t>(index)].get()))
        ++index;
    // Each command shares ownership of the chest, so the chest must itself be held by a
    // shared_ptr.
    const auto self = std::static_pointer_cast<BaseChestReward>(shared_from_this());
    for (int i = 0; i < std::max(Amount, 1); ++i)
        QueueCommandExecutor::Add(std::make_shared<ChestRewardCommand>(self, TakeGranted(), Layer), index++);
    // The openings are already queued when the flight starts; the queue is begun before the
    // caller's callback runs.
    Reward::OnMove(type, start, [callback](Reward& reward) {
        QueueCommandExecutor::Begin();
        if (callback) callback(reward);
    });
}

engine::Vector3 BaseChestReward::GetEndPosition() const {
    if (End()) return Reward::GetEndPosition();
    if (UIButton* play = App::GetPlayButton()) return play->Transform().Position();
    return {};
}

std::string BaseChestReward::GetUniqueKey() const {
    return GetID() + "-" + ID + "-" + Order;
}

bool BaseChestReward::CanMergeWith(const Reward& other) const {
    // Has to come first, because the cast below relies on the other reward being a chest.
    if (other.Type() != Type()) return false;
    const auto rules = [](const Reward& chest) {
        engine::json::Value list = engine::json::Value::array();
        for (const auto& reward : static_cast<const BaseChestReward&>(chest).GetRewards())
            list.push_back(Reward::JsonFamily().Write(*reward, engine::json::Style::Cache));
        return list;
    };
    // Compares the serialized contents in list order, so the same rewards listed in another order
    // do not match, while two chests without contents do.
    return rules(*this) == rules(other);
}

ChestOpenPopup* BaseChestReward::GetPopup() const {
    return PopupService::GetPopup<ChestOpenPopup>();
}

}  // namespace game
