/*
 * Keeps the state of each day as one number in a list per month. Add replaces a day's entry and
 * saves; Get decodes a month, and GetData searches that decoded copy.
 */
#include "game/daily/BaseDailyChallengesPrefs.h"

#include <algorithm>

#include "engine/util/DateTimeFormat.h"

namespace game {
std::string BaseDailyChallengesPrefs::MonthKey(engine::DateTime date) {
    return engine::DateTimeFormat::Format(date, "yyyyMM");
}

void BaseDailyChallengesPrefs::Add(engine::DateTime date, DailyChallengeState state, int day) {
    if (day == -1) day = date.Day();
    std::vector<int>& month = _items[MonthKey(date)];
    // Removes the day's entry whatever its state: for day 12 it looks for 120, 121 and 122. A new
    // state beyond 2 would need a wider loop.
    for (int value = 0; value <= 2; ++value) {
        if (auto found = std::find(month.begin(), month.end(), day * 10 + value); found != month.end())
            month.erase(found);
    }
    month.push_back(day * 10 + static_cast<int>(state));
    Save();
}

std::vector<DailyChallengeData> BaseDailyChallengesPrefs::Get(engine::DateTime date) const {
    std::vector<DailyChallengeData> entries;
    const auto month = _items.find(MonthKey(date));
    if (month == _items.end()) return entries;
    entries.reserve(month->second.size());
    for (int packed : month->second) entries.push_back(DailyChallengeData::Decode(packed));
    return entries;
}

DailyChallengeData BaseDailyChallengesPrefs::GetData(engine::DateTime date, int day) const {
    if (day == -1) day = date.Day();
    for (const DailyChallengeData& entry : Get(date)) {
        if (entry.Day == day) return entry;
    }
    // Day 0 marks the absence of an entry, so IsValid is false.
    return {};
}

}  // namespace game
