/*
 * Keeps counters per event kind in a map and writes the whole object to the cache after each count
 * update.
 */
#include "game/events/EventStatisticData.h"

#include "framework/serialization/CacheSystem.h"

namespace game {

// A new type gets a zeroed entry, and the reference stays valid when further types are added.
EventStatisticData::StatisticData& EventStatisticData::GetStatisticData(int type) { return _items[type]; }

void EventStatisticData::UpdateStartCount(int type, int n) {
    GetStatisticData(type).Es += n;
    Save();
}

void EventStatisticData::UpdateCompleteCount(int type, int n) {
    GetStatisticData(type).Ec += n;
    Save();
}

void EventStatisticData::Save() {
    framework::CacheSystem::Save<EventStatisticData>(framework::CacheSystem::Serializer().Serialize(*this));
}

}  // namespace game
