#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/json/Member.h"
#include "framework/json/JsonEditableData.h"
#include "framework/serialization/IPrefsData.h"

namespace game {

// The player's saved live-event states: event name -> that state document as JSON text. Every
// change writes the whole table at once.
class PlayerEventsData : public framework::IPrefsData {
public:
    static constexpr std::string_view PrefsKey = "PelmoraGamePlayerEventsData";

    void OnReaded() override {}
    void Reset() override { _items.clear(); }

    bool Contains(std::string_view key) const { return _items.find(std::string(key)) != _items.end(); }
    // A new document parsed from the stored text; none when absent. Throws for unparsable text.
    std::optional<framework::JsonEditableData> GetData(std::string_view key) const;
    const std::string* GetText(std::string_view key) const;
    // Each acts only in the right presence state and saves at once when it does.
    void Add(std::string_view key, const framework::JsonData& data);
    void Update(std::string_view key, const framework::JsonData& data);
    void Remove(std::string_view key);
    const std::map<std::string, std::string, std::less<>>& Items() const { return _items; }

private:
    void Save();
    std::map<std::string, std::string, std::less<>> _items;

public:
    static constexpr std::tuple JsonMembers{
        engine::json::Member("Items", &PlayerEventsData::_items),
    };
};

}  // namespace game
