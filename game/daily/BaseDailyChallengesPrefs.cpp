#include "game/daily/BaseDailyChallengesPrefs.h"

#include <algorithm>

#include "engine/util/DateTimeFormat.h"

namespace game {
namespace {

std::string MonthKey(engine::DateTime date) { return engine::DateTimeFormat::Format(date, "yyyyMM"); }

}  // namespace

void BaseDailyChallengesPrefs::Add(engine::DateTime date, DailyChallengeState state, int day) {
    if (day == -1) day = date.Day();
    std::vector<int>& month = _items[MonthKey(date)];
    for (int value = 0; value <= 2; ++value) {
        if (auto found = std::find(month.begin(), month.end(), day * 10 + value); found != month.end())
            month.erase(found);
    }
    month.push_back(day * 10 + static_cast<int>(state));
    Save();
}

}  // namespace game
