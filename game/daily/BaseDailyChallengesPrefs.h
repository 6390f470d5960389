#pragma once

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/json/Member.h"
#include "engine/util/DateTime.h"
#include "framework/serialization/IPrefsData.h"
#include "game/daily/DailyChallengeData.h"
#include "game/daily/DailyChallengeState.h"

namespace game {

// Month by month ("yyyyMM"), the packed entries day * 10 + state, at most one per day, in the
// order they were last written. Kept by the settings cache and written through on every change.
class BaseDailyChallengesPrefs : public framework::IPrefsData {
public:
    void OnReaded() override {}
    void Reset() override { _items.clear(); }
    virtual void Save() = 0;

    // Records the state for the day (the date's own day when -1) in the date's month and saves.
    void Add(engine::DateTime date, DailyChallengeState state, int day = -1);
    // A copy of the date's month, in stored order; empty for a month never written.
    std::vector<DailyChallengeData> Get(engine::DateTime date) const;
    // The entry of the day (the date's own day when -1) in the date's month, or the default entry.
    DailyChallengeData GetData(engine::DateTime date, int day = -1) const;
    // "yyyyMM" of the Gregorian year and month.
    static std::string MonthKey(engine::DateTime date);

protected:
    std::map<std::string, std::vector<int>> _items;

public:
    static constexpr std::tuple JsonMembers{
        engine::json::Member("Items", &BaseDailyChallengesPrefs::_items),
    };
};

}  // namespace game
