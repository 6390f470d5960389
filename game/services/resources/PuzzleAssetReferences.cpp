/*
 * Builds the month table from JSON and answers lookups on it. Reading is all or nothing: keys and
 * members are checked as they are read, and the first bad one throws. Entries land in a vector in
 * the order of the JSON object's keys; the key listing passes that order on, and the lookup scans
 * it from the front.
 */
#include "game/services/resources/PuzzleAssetReferences.h"

#include <algorithm>
#include <stdexcept>

namespace game {
namespace {

bool IsMonthKey(const std::string& key) {
    if (key.size() != 6 || !std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    // The digits were checked above, so stoi has a number to read: "202402" gives 2 and passes,
    // "202413" gives 13 and is refused.
    const int month = std::stoi(key.substr(4));
    return month >= 1 && month <= 12;
}

int PositiveInt(const nlohmann::json& item, const char* member, const std::string& key) {
    const auto found = item.find(member);
    if (found == item.end() || !found->is_number_integer() || found->get<int>() < 1)
        throw std::invalid_argument("month " + key + " needs a whole \"" + member + "\" of at least 1");
    return found->get<int>();
}

std::string Text(const nlohmann::json& item, const char* member, const std::string& key) {
    const auto found = item.find(member);
    if (found == item.end() || !found->is_string() || found->get<std::string>().empty())
        throw std::invalid_argument("month " + key + " needs a text \"" + member + "\"");
    return found->get<std::string>();
}

}  // namespace

PuzzleAssetReferences PuzzleAssetReferences::FromJson(const nlohmann::json& content) {
    const auto references = content.find("references");
    if (references == content.end() || !references->is_object())
        throw std::invalid_argument("\"references\" needs an object of month: picture");
    PuzzleAssetReferences table;
    // A JSON object's keys come sorted, and month keys sort as their months do.
    for (const auto& [key, item] : references->items()) {
        if (!IsMonthKey(key)) throw std::invalid_argument("\"" + key + "\" is not a month written yyyyMM");
        if (!item.is_object()) throw std::invalid_argument("month " + key + " is not an object");
        // The braces follow the member order of PuzzleAssetData. Swapping the two integers would
        // still compile and would turn the grid on its side.
        table._items.emplace_back(
            key, PuzzleAssetData{Text(item, "title", key), Text(item, "reference", key),
                                 PositiveInt(item, "columns", key), PositiveInt(item, "rows", key)});
    }
    return table;
}

std::vector<std::string> PuzzleAssetReferences::GetKeys() const {
    std::vector<std::string> keys;
    keys.reserve(_items.size());
    for (const auto& [key, data] : _items) keys.push_back(key);
    return keys;
}

const PuzzleAssetData* PuzzleAssetReferences::GetReference(std::string_view key) const {
    const auto found =
        std::find_if(_items.begin(), _items.end(), [&](const auto& item) { return item.first == key; });
    // The pointer aims into this table's vector, so it must not be used after the table is gone.
    return found == _items.end() ? nullptr : &found->second;
}

}  // namespace game
