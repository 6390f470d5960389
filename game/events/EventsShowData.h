#pragma once

#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/json/Member.h"
#include "framework/serialization/IPrefsData.h"

namespace game {

// When each event may next open its page on its own.
class EventsShowData : public framework::IPrefsData {
public:
    static constexpr std::string_view PrefsKey = "PelmoraGameEventsShowData";

    struct ShowData {
        std::string Start;  // date text; empty for a new entry
        // The once-per-period rule: true on the very first call and again once the stamp passed.
        bool CanShowed(int minutes);

        static constexpr std::tuple JsonMembers{engine::json::Member("Start", &ShowData::Start)};
    };

    void OnReaded() override {}
    void Reset() override { _items.clear(); }

    // Applies the rule to the key's entry (made when missing) and saves, whatever the result.
    bool CanShowed(std::string_view key, int minutes);
    void Remove(std::string_view key);
    ShowData& GetShowData(std::string_view key);
    void Save();

private:
    std::map<std::string, ShowData, std::less<>> _items;

public:
    static constexpr std::tuple JsonMembers{engine::json::Member("Items", &EventsShowData::_items)};
};

}  // namespace game
