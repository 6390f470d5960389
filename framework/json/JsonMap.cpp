/*
 * Keeps members in a vector in the order added and, above IndexThreshold members, a hash from name
 * to position beside it. Lookups go through IndexOf, which relies on the hash alone above the
 * threshold, so code that adds, removes or moves entries must keep the two in step.
 */
#include "framework/json/JsonMap.h"

#include <stdexcept>

namespace framework {

JsonMap::JsonMap(std::initializer_list<Entry> entries) {
    for (const Entry& entry : entries) Set(entry.first, entry.second);
}

JsonValue* JsonMap::Find(std::string_view key) {
    std::size_t index = IndexOf(key);
    // Appending or removing members can move the entries, so do not keep this pointer across such
    // a change.
    return index == NotFound ? nullptr : &_entries[index].second;
}

const JsonValue* JsonMap::Find(std::string_view key) const {
    std::size_t index = IndexOf(key);
    return index == NotFound ? nullptr : &_entries[index].second;
}

const JsonValue& JsonMap::At(std::string_view key) const {
    if (const JsonValue* value = Find(key)) return *value;
    throw std::out_of_range("JSON object has no member \"" + std::string(key) + "\"");
}

JsonValue& JsonMap::operator[](std::string_view key) {
    std::size_t index = IndexOf(key);
    if (index == NotFound) {
        Set(std::string(key), JsonValue());
        index = _entries.size() - 1;
    }
    return _entries[index].second;
}

void JsonMap::Set(std::string key, JsonValue value) {
    std::size_t index = IndexOf(key);
    if (index != NotFound) {
        _entries[index].second = std::move(value);
        return;
    }
    _entries.emplace_back(std::move(key), std::move(value));
    // The 17th member builds the index for all of them; from the 18th on only the new one is
    // entered. Its name is read from the entry because key has been moved from.
    if (_entries.size() > IndexThreshold + 1) {
        _index.emplace(_entries.back().first, _entries.size() - 1);
    } else if (_entries.size() == IndexThreshold + 1) {
        RebuildIndex();
    }
}

bool JsonMap::Remove(std::string_view key) {
    std::size_t index = IndexOf(key);
    if (index == NotFound) return false;
    _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(index));
    // Erasing shifts later members down by one, which makes their indexed positions stale. Going
    // from 17 to 16 members, this leaves the index empty.
    RebuildIndex();
    return true;
}

void JsonMap::Clear() {
    _entries.clear();
    _index.clear();
}

std::size_t JsonMap::IndexOf(std::string_view key) const {
    if (_entries.size() > IndexThreshold) {
        auto found = _index.find(key);
        return found == _index.end() ? NotFound : found->second;
    }
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        if (_entries[i].first == key) return i;
    }
    return NotFound;
}

void JsonMap::RebuildIndex() {
    _index.clear();
    if (_entries.size() <= IndexThreshold) return;
    _index.reserve(_entries.size());
    for (std::size_t i = 0; i < _entries.size(); ++i) _index.emplace(_entries[i].first, i);
}

}  // namespace framework
