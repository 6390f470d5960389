/*
 * Keeps event states as JSON text by name and hands the whole table to the cache system after a
 * change. A state is parsed when it is read, with a strict check the first time unless the table
 * wrote the text itself. Add, Update and Remove end in Save, which an open SaveGroup turns into a
 * waiting flag that the outermost group settles.
 */
#include "game/events/PlayerEventsData.h"

#include <memory>
#include <stdexcept>

#include "framework/core/Debugger.h"
#include "framework/serialization/CacheSystem.h"

namespace game {

std::optional<framework::JsonEditableData> PlayerEventsData::GetData(std::string_view key) const {
    const std::string* text = GetText(key);
    if (!text) return std::nullopt;
    if (!_checked.contains(key)) {
        // The document reader is lenient; the strict one tells a damaged text from a state.
        const std::optional<engine::json::Value> strict =
            framework::CacheSystem::Serializer().ReadDocument(*text);
        // The throw leaves the text and _checked as they were, so the next read checks and throws
        // again.
        if (!strict || !strict->is_object()) throw std::runtime_error("it is not a JSON object");
        _checked.emplace(key);
    }
    return framework::JsonEditableData(*text);
}

const std::string* PlayerEventsData::GetText(std::string_view key) const {
    const auto found = _items.find(key);
    return found == _items.end() ? nullptr : &found->second;
}

void PlayerEventsData::Add(std::string_view key, const framework::JsonData& data) {
    if (Contains(key)) return;
    _items.emplace(std::string(key), data.JSON());
    _checked.emplace(key);
    Save();
}

void PlayerEventsData::Update(std::string_view key, const framework::JsonData& data) {
    const auto found = _items.find(key);
    if (found == _items.end()) return;
    std::string text = data.JSON();
    if (text == found->second) return;
    found->second = std::move(text);
    _checked.emplace(key);
    Save();
}

void PlayerEventsData::Remove(std::string_view key) {
    const auto found = _items.find(key);
    if (found == _items.end()) return;
    _items.erase(found);
    if (const auto checked = _checked.find(key); checked != _checked.end()) _checked.erase(checked);
    Save();
}

void PlayerEventsData::Save() {
    if (_openGroups > 0) {
        _saveWaiting = true;
        return;
    }
    framework::CacheSystem::Save<PlayerEventsData>(framework::CacheSystem::Serializer().Serialize(*this));
}

PlayerEventsData::SaveGroup::SaveGroup(std::shared_ptr<PlayerEventsData> table) : _table(std::move(table)) {
    // Groups can nest: with two open the count falls from 2 to 1 to 0, and the write waits for 0.
    ++_table->_openGroups;
}

PlayerEventsData::SaveGroup::~SaveGroup() {
    if (--_table->_openGroups > 0 || !_table->_saveWaiting) return;
    _table->_saveWaiting = false;
    // A destructor is noexcept by default, so an exception leaving it would end the program.
    try {
        _table->Save();
    } catch (const std::exception& error) {
        framework::Debugger::LogWarning(std::string("PlayerEventsData: the event states were not saved (") +
                                      error.what() + ")");
    }
}

}  // namespace game
