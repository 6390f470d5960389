/*
 * Decides whether an event may open its page by itself by comparing the clock with a date text
 * stored per key, and saves the entries after each check or removal.
 */
#include "game/events/EventsShowData.h"

#include "framework/json/DateTimeParser.h"
#include "framework/serialization/CacheSystem.h"
#include "game/clock/TimerController.h"

namespace game {

bool EventsShowData::ShowData::CanShowed(int minutes) {
    const engine::DateTime now = TimerController::Now();
    // Counted from the start of the day, not from now: with 1440 minutes, a check at 15:00 on the
    // 3rd gives 00:00 on the 4th.
    const std::string next = framework::DateTimeParser::To(now.Date().AddMinutes(minutes));
    bool justSet = false;
    if (Start.empty()) {
        Start = next;
        justSet = true;
    }
    // A new entry's stamp normally lies ahead, so justSet lets that first call through; later
    // calls are refused until the stamp is reached.
    if (now < framework::DateTimeParser::From(Start)) return justSet;
    Start = next;
    return true;
}

bool EventsShowData::CanShowed(std::string_view key, int minutes) {
    const bool can = GetShowData(key).CanShowed(minutes);
    Save();
    return can;
}

void EventsShowData::Remove(std::string_view key) {
    if (const auto found = _items.find(key); found != _items.end()) _items.erase(found);
    Save();
}

EventsShowData::ShowData& EventsShowData::GetShowData(std::string_view key) {
    auto found = _items.find(key);
    if (found == _items.end()) found = _items.emplace(std::string(key), ShowData{}).first;
    return found->second;
}

void EventsShowData::Save() {
    framework::CacheSystem::Save<EventsShowData>(framework::CacheSystem::Serializer().Serialize(*this));
}

}  // namespace game
