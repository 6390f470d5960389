/*
 * A reward that pays its amount into the points bar of a daily achievements event. It finds its
 * event through the manager by the optional name read from JSON, and the same lookup serves its
 * display name, its icon and the payout. OnExecuted adds the amount to the event's current points
 * through SetPoints, which also updates the chest and bar reward states.
 */
#include "game/events/daily/DailyAchievementsPointsReward.h"

#include "engine/json/Reader.h"
#include "engine/json/Writer.h"
#include "framework/core/Debugger.h"
#include "game/app/App.h"
#include "game/events/EventManager.h"
#include "game/events/daily/DailyAchievementsEventData.h"
#include "game/events/daily/DailyAchievementsGameEvent.h"
#include "game/events/daily/ui/DailyAchievementsEventPopupItem.h"
#include "game/events/ui/EventPopup.h"
#include "game/icons/IconVisualDataManager.h"

namespace game {

// A missing or null "E" leaves EventName as it was, so absence stays distinct from a name that was
// given.
void DailyAchievementsPointsReward::ReadJson(const engine::json::Value& value, DailyAchievementsPointsReward& into) {
    Reward::ReadJson(value, into);
    if (const auto found = value.find("E"); found != value.end() && !found->is_null())
        into.EventName = engine::json::Reader::ReadText(*found);
}

// "E" is written only when a name is set, so an unnamed reward reads back as unnamed.
engine::json::Value DailyAchievementsPointsReward::WriteJson(const DailyAchievementsPointsReward& from,
                                                             engine::json::Style style) {
    engine::json::Value object = Reward::WriteJson(from, style);
    if (from.EventName) engine::json::Writer::Append(object, "E", *from.EventName);
    return object;
}

std::shared_ptr<DailyAchievementsGameEvent> DailyAchievementsPointsReward::GetGameEvent() const {
    EventManager* manager = EventManager::Instance();
    if (!manager) return nullptr;
    return manager->GetEvent<DailyAchievementsGameEvent>(EventName.value_or(std::string()));
}

// The event's ID takes precedence, and GetIcon uses the result as its key, so the icon follows the
// event found.
std::string DailyAchievementsPointsReward::GetName() const {
    if (const auto gameEvent = GetGameEvent(); gameEvent && !gameEvent->ID.empty()) return gameEvent->ID;
    return Name();
}

engine::Task<std::shared_ptr<engine::render::Sprite>> DailyAchievementsPointsReward::GetIcon(
    engine::CancellationToken token) {
    auto icon = IconVisualDataManager::GetIcon(GetName(), std::move(token));
    co_return co_await std::move(icon);
}

// Tries the visible page's bar, then the button of the first daily achievements event, then the
// base position. Each pointer is checked because the popup, its page and the button can each be
// absent.
engine::Vector3 DailyAchievementsPointsReward::GetEndPosition() const {
    EventManager* manager = App::GetEventManager();
    if (!manager) return Reward::GetEndPosition();
    // The open page's bar takes the points; else the event's menu button.
    if (EventPopup* popup = manager->Popup(); popup && popup->Visible()) {
        if (auto* page = dynamic_cast<DailyAchievementsEventPopupItem*>(popup->PopupItem()); page && page->RewardEnd())
            return page->RewardEnd()->Position();
    }
    for (const EventManager::EventData* entry : manager->EventDatas()) {
        if (!std::dynamic_pointer_cast<DailyAchievementsGameEvent>(entry->GameEvent)) continue;
        IEventButton* button = entry->Button();
        if (engine::RectTransform* end = button ? button->Transform() : nullptr) return end->Position();
        // Only the first matching event is considered; if it has no usable button, the base
        // position is used.
        break;
    }
    return Reward::GetEndPosition();
}

void DailyAchievementsPointsReward::OnExecuted(bool isCompleted) {
    if (const auto gameEvent = GetGameEvent()) {
        // The current points are passed as the base because SetPoints stores base plus amount: 40
        // points and an amount of 15 give 55.
        if (const auto data = gameEvent->TypedData()) gameEvent->SetPoints(data->GetPoints(), Amount);
    } else {
        framework::Debugger::LogWarning("DailyAchievementsPointsReward: no daily event " +
                                        (EventName ? "\"" + *EventName + "\" " : std::string()) +
                                        "takes the " + std::to_string(Amount) + " points");
    }
    // Runs in both cases, so the base still finishes its part when no event took the points.
    Reward::OnExecuted(isCompleted);
}

}  // namespace game
