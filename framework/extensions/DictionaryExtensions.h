#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/util/SeededRandom.h"
#include "framework/extensions/ListExtensions.h"

namespace framework {

// Shuffles of maps that keep their insertion order (such as the JSON layer's ordered map).
class DictionaryExtensions {
public:
    template <class Map>
    static Map Shuffle(const Map& dic, std::int32_t seed) {
        engine::SeededRandom random = ListExtensions::MakeRandom(seed);
        return ShuffleWithRandom(random, dic);
    }
    template <class Map>
    static Map Shuffle(const Map& dic, engine::SeededRandom& random) {
        return ShuffleWithRandom(random, dic);
    }
    // A new map: one draw per entry in source order, then the entries sorted by their draws
    // (equal draws keep source order). The source is unchanged.
    template <class Map>
    static Map ShuffleWithRandom(engine::SeededRandom& random, const Map& dic) {
        static_assert(
            !IsKeyOrdered<Map>::value,
            "a std::map or std::unordered_map orders its own entries: shuffle an insertion-ordered map");
        std::vector<std::pair<std::int32_t, const typename Map::value_type*>> draws;
        draws.reserve(dic.size());
        for (const auto& entry : dic) draws.emplace_back(random.Next(), &entry);
        std::stable_sort(draws.begin(), draws.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        Map shuffled;
        for (const auto& [draw, entry] : draws) shuffled.insert(*entry);
        return shuffled;
    }

private:
    template <class Map>
    struct IsKeyOrdered : std::false_type {};
    template <class K, class V, class C, class A>
    struct IsKeyOrdered<std::map<K, V, C, A>> : std::true_type {};
    template <class K, class V, class H, class E, class A>
    struct IsKeyOrdered<std::unordered_map<K, V, H, E, A>> : std::true_type {};
};

}  // namespace framework
