#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/json/JsonValue.h"

namespace framework {

// A JSON object: members from name to value in the order they were added. Replacing a member
// keeps its place. Small maps (nearly every object of the game's data) are searched in place; a
// large one keeps a name index as well.
class JsonMap {
public:
    using Entry = std::pair<std::string, JsonValue>;
    using const_iterator = std::vector<Entry>::const_iterator;

    JsonMap() = default;
    // Later entries of the same name replace earlier ones.
    JsonMap(std::initializer_list<Entry> entries);

    std::size_t Count() const { return _entries.size(); }
    bool Empty() const { return _entries.empty(); }
    bool ContainsKey(std::string_view key) const { return IndexOf(key) != NotFound; }
    // Null when there is no such member.
    JsonValue* Find(std::string_view key);
    const JsonValue* Find(std::string_view key) const;
    // Raises std::out_of_range when there is no such member.
    const JsonValue& At(std::string_view key) const;
    // Adds a null member when there is none of that name.
    JsonValue& operator[](std::string_view key);
    // Replaces the member of that name in its place, or appends one.
    void Set(std::string key, JsonValue value);
    // False when there was no such member.
    bool Remove(std::string_view key);
    void Clear();
    // Room for count members without moving the others.
    void Reserve(std::size_t count) { _entries.reserve(count); }

    // Members in order; values change through Find, Set and operator[].
    const_iterator begin() const { return _entries.begin(); }
    const_iterator end() const { return _entries.end(); }

private:
    static constexpr std::size_t NotFound = static_cast<std::size_t>(-1);
    // Up to this many members a linear search beats hashing.
    static constexpr std::size_t IndexThreshold = 16;

    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };

    std::size_t IndexOf(std::string_view key) const;
    void RebuildIndex();

    std::vector<Entry> _entries;
    // Empty while the map is at or below IndexThreshold members.
    std::unordered_map<std::string, std::size_t, KeyHash, std::equal_to<>> _index;
};

}  // namespace framework
