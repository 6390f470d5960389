#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/json/Member.h"
#include "framework/json/JsonEditableData.h"
#include "framework/serialization/IPrefsData.h"

namespace game {

// The player's saved live-event states: event name -> that state document as JSON text. Every
// change writes the whole table at once, unless a SaveGroup is open.
class PlayerEventsData : public framework::IPrefsData {
public:
    // While one lives, changes wait and the outermost writes the table once, in one commit, when
    // it ends (also when an exception passes): start-up's merge touches every state, and a table
    // of many large states written once per state took tens of milliseconds.
    class SaveGroup {
    public:
        explicit SaveGroup(std::shared_ptr<PlayerEventsData> table);
        ~SaveGroup();
        SaveGroup(const SaveGroup&) = delete;
        SaveGroup& operator=(const SaveGroup&) = delete;

    private:
        std::shared_ptr<PlayerEventsData> _table;
    };

    static constexpr std::string_view PrefsKey = "PelmoraGamePlayerEventsData";

    void OnReaded() override {}
    void Reset() override {
        _items.clear();
        _checked.clear();
    }

    bool Contains(std::string_view key) const { return _items.find(std::string(key)) != _items.end(); }
    // A new document parsed from the stored text; none when absent. Throws for unparsable text.
    std::optional<framework::JsonEditableData> GetData(std::string_view key) const;
    const std::string* GetText(std::string_view key) const;
    // Each acts only in the right presence state and saves when it does; an update to the same
    // text changes nothing and is not saved again.
    void Add(std::string_view key, const framework::JsonData& data);
    void Update(std::string_view key, const framework::JsonData& data);
    void Remove(std::string_view key);
    const std::map<std::string, std::string, std::less<>>& Items() const { return _items; }

private:
    void Save();
    std::map<std::string, std::string, std::less<>> _items;
    // Keys whose text is known to be a JSON object: the table wrote it, or it was checked once.
    // The strict check costs far more than the read itself.
    mutable std::set<std::string, std::less<>> _checked;
    int _openGroups = 0;
    bool _saveWaiting = false;

public:
    static constexpr std::tuple JsonMembers{
        engine::json::Member("Items", &PlayerEventsData::_items),
    };
};

}  // namespace game
