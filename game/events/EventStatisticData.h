/*
 * Holds two counters per event kind number and lists what goes into the saved JSON. The update
 * methods save by themselves, while a change made through the returned reference stays unsaved
 * until a later save.
 */
#pragma once

#include <map>
#include <string_view>
#include <tuple>

#include "engine/json/Member.h"
#include "framework/serialization/IPrefsData.h"

namespace game {

// Per event kind, over all runs: how many were started and completed.
class EventStatisticData : public framework::IPrefsData {
public:
    static constexpr std::string_view PrefsKey = "PelmoraGameEventStatisticData";

    struct StatisticData {
        // Starts; GameEvent sends it as "event_count".
        int Es = 0;
        // Completions; GameEvent sends it as "complete_count".
        int Ec = 0;
        static constexpr std::tuple JsonMembers{
            engine::json::Member("Es", &StatisticData::Es),
            engine::json::Member("Ec", &StatisticData::Ec),
        };
    };

    void OnReaded() override {}
    void Reset() override { _items.clear(); }

    // Made (not saved) when missing.
    StatisticData& GetStatisticData(int type);
    void UpdateStartCount(int type, int n);
    void UpdateCompleteCount(int type, int n);

private:
    void Save();
    std::map<int, StatisticData> _items;

public:
    // Declared after _items, because a static member's initializer can only name members already
    // declared.
    static constexpr std::tuple JsonMembers{engine::json::Member("Items", &EventStatisticData::_items)};
};

}  // namespace game
