/*
 * Links a token to the word points event the manager holds at the time of each call; the token
 * keeps no reference to it. Name, icon and the hand-over after execution go through GetGameEvent,
 * while End walks the manager's entries because the button belongs to the entry and not to the
 * event.
 */
#include "game/events/wordpoints/WordPointReward.h"

#include "framework/core/Debugger.h"
#include "game/events/EventManager.h"
#include "game/events/wordpoints/WordPointEvent.h"
#include "game/icons/IconVisualDataManager.h"

namespace game {

std::shared_ptr<WordPointEvent> WordPointReward::GetGameEvent() {
    EventManager* manager = EventManager::Instance();
    return manager ? manager->GetEvent<WordPointEvent>() : nullptr;
}

engine::RectTransform* WordPointReward::End() const {
    if (EventManager* manager = EventManager::Instance()) {
        for (const EventManager::EventData* entry : manager->EventDatas()) {
            if (!std::dynamic_pointer_cast<WordPointEvent>(entry->GameEvent)) continue;
            IEventButton* button = entry->Button();
            if (button && !button->IsDestroyed()) {
                if (engine::RectTransform* end = button->Transform()) return end;
            }
            // The first matching entry decides. If its button is missing, destroyed or without a
            // transform, the search stops and the base end is used.
            break;
        }
    }
    return Reward::End();
}

std::string WordPointReward::GetName() const {
    // An event with an empty ID is treated like no event.
    if (const auto gameEvent = GetGameEvent(); gameEvent && !gameEvent->ID.empty()) return gameEvent->ID;
    return Name();
}

engine::Task<std::shared_ptr<engine::render::Sprite>> WordPointReward::GetIcon(engine::CancellationToken token) {
    auto icon = IconVisualDataManager::GetIcon(GetName(), std::move(token));
    co_return co_await std::move(icon);
}

void WordPointReward::OnExecuted(bool isCompleted) {
    Reward::OnExecuted(isCompleted);
    if (const auto gameEvent = GetGameEvent()) {
        // The collector receives this same object, so the token must be owned by a shared_ptr.
        // isCompleted is passed to the base only and does not decide whether the token is added.
        gameEvent->AddPendingReward(std::static_pointer_cast<Reward>(shared_from_this()));
    } else {
        framework::Debugger::LogWarning("WordPointReward: no word points event takes the token");
    }
}

}  // namespace game
