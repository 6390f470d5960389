#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/json/JsonError.h"
#include "engine/json/Reader.h"
#include "engine/json/Writer.h"

namespace game {

// A JSON object read into typed values in the order of its text, for blobs whose order is
// observable (products are registered in it, the first matching gift wins). A repeated name keeps
// its first place and takes the last value.
template <class V>
class OrderedMap {
public:
    using Entry = std::pair<std::string, V>;
    using const_iterator = typename std::vector<Entry>::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<Entry> entries) {
        for (const Entry& entry : entries) Set(entry.first, entry.second);
    }

    std::size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    const_iterator begin() const { return _entries.begin(); }
    const_iterator end() const { return _entries.end(); }

    // Null when there is no such key.
    const V* Find(std::string_view key) const {
        for (const Entry& entry : _entries) {
            if (entry.first == key) return &entry.second;
        }
        return nullptr;
    }
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    // Replaces the value in its place, or appends.
    void Set(std::string key, V value) {
        for (Entry& entry : _entries) {
            if (entry.first == key) {
                entry.second = std::move(value);
                return;
            }
        }
        _entries.emplace_back(std::move(key), std::move(value));
    }

    static void ReadJson(const engine::json::Value& json, OrderedMap& into) {
        into._entries.clear();
        if (json.is_null()) return;
        if (!json.is_object()) engine::json::Reader::Fail("an object", json);
        for (const auto& [name, element] : json.template get_ref<const engine::json::Value::object_t&>()) {
            V item{};
            try {
                engine::json::Reader::Read(element, item);
            } catch (engine::JsonError& error) {
                error.PrependMember(name);
                throw;
            }
            into.Set(name, std::move(item));
        }
    }
    static engine::json::Value WriteJson(const OrderedMap& from, engine::json::Style style) {
        engine::json::Value object = engine::json::Value::object();
        for (const Entry& entry : from._entries)
            engine::json::Writer::Append(object, entry.first, engine::json::Writer::Write(entry.second, style));
        return object;
    }

    bool operator==(const OrderedMap&) const = default;

private:
    std::vector<Entry> _entries;
};

}  // namespace game
