#pragma once

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/util/Randomness.h"
#include "engine/util/SeededRandom.h"

namespace framework {

class ListExtensions {
public:
    // A generator seeded with `seed`, or from the clock when seed is -1.
    static engine::SeededRandom MakeRandom(std::int32_t seed);

    template <class T>
    static void Shuffle(std::vector<T>& list, std::int32_t seed) {
        engine::SeededRandom random = MakeRandom(seed);
        ShuffleWithRandom(random, list);
    }
    template <class T>
    static void Shuffle(std::vector<T>& list, engine::SeededRandom& random) {
        ShuffleWithRandom(random, list);
    }
    // In place, as one cycle through every element: no element keeps its place, and two are
    // always swapped.
    template <class T>
    static void ShuffleWithRandom(engine::SeededRandom& random, std::vector<T>& list) {
        for (std::size_t i = list.size(); i-- > 1;) {
            const auto j = static_cast<std::size_t>(random.Next(static_cast<std::int32_t>(i)));
            using std::swap;
            swap(list[j], list[i]);
        }
    }

    // `amount` distinct elements (by ==) drawn with engine::Randomness, in the order drawn; the list
    // is unchanged. Throws std::invalid_argument when the list has fewer distinct elements.
    template <class T>
    static std::vector<T> GetRandomElements(const std::vector<T>& list, int amount) {
        std::vector<T> picked;
        if (amount <= 0) return picked;
        if (DistinctCountUpTo(list, static_cast<std::size_t>(amount)) < static_cast<std::size_t>(amount)) {
            throw std::invalid_argument("GetRandomElements: " + std::to_string(amount) +
                                        " distinct elements asked of a list that has fewer");
        }
        picked.reserve(static_cast<std::size_t>(amount));
        while (picked.size() < static_cast<std::size_t>(amount)) {
            const T& drawn =
                list[static_cast<std::size_t>(engine::Randomness::Range(0, static_cast<int>(list.size())))];
            if (std::find(picked.begin(), picked.end(), drawn) == picked.end()) picked.push_back(drawn);
        }
        return picked;
    }

private:
    template <class T>
    static std::size_t DistinctCountUpTo(const std::vector<T>& list, std::size_t enough) {
        std::vector<const T*> distinct;
        for (const T& element : list) {
            if (distinct.size() >= enough) break;
            if (std::none_of(distinct.begin(), distinct.end(),
                             [&](const T* seen) { return *seen == element; }))
                distinct.push_back(&element);
        }
        return distinct.size();
    }
};

}  // namespace framework
