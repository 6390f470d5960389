#include "game/events/PlayerEventsData.h"

#include <memory>
#include <stdexcept>

#include "framework/serialization/CacheSystem.h"

namespace game {

std::optional<framework::JsonEditableData> PlayerEventsData::GetData(std::string_view key) const {
    const std::string* text = GetText(key);
    if (!text) return std::nullopt;
    // The document reader is lenient; the strict one tells a damaged text from a state.
    const std::optional<engine::json::Value> strict = framework::CacheSystem::Serializer().ReadDocument(*text);
    if (!strict || !strict->is_object()) throw std::runtime_error("it is not a JSON object");
    return framework::JsonEditableData(*text);
}

const std::string* PlayerEventsData::GetText(std::string_view key) const {
    const auto found = _items.find(key);
    return found == _items.end() ? nullptr : &found->second;
}

void PlayerEventsData::Add(std::string_view key, const framework::JsonData& data) {
    if (Contains(key)) return;
    _items.emplace(std::string(key), data.JSON());
    Save();
}

void PlayerEventsData::Update(std::string_view key, const framework::JsonData& data) {
    const auto found = _items.find(key);
    if (found == _items.end()) return;
    found->second = data.JSON();
    Save();
}

void PlayerEventsData::Remove(std::string_view key) {
    const auto found = _items.find(key);
    if (found == _items.end()) return;
    _items.erase(found);
    Save();
}

void PlayerEventsData::Save() {
    framework::CacheSystem::Save<PlayerEventsData>(framework::CacheSystem::Serializer().Serialize(*this));
}

}  // namespace game
