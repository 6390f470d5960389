#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/json/Family.h"

namespace framework {

// The classes that polymorphic JSON readers resolved, by converter name and type number. Each
// TypeDataJsonConverter adds its family when the family is built; the family resolves a number
// on its first read and caches the class under that number. StaticState::ResetAll forgets what
// the reads resolved, not the families.
class TypeDataJsonConverterStorage {
public:
    // Null before the number's first read by that converter, and for a number that read as none.
    static const std::type_info* Get(std::string_view converterType, int value);

    template <class Base>
    static void Add(std::string_view converterType, const engine::json::Family<Base>& family) {
        AddFamily(
            std::string(converterType), [&family](int value) { return family.CachedType(value); },
            [&family] { family.ForgetReadTypes(); });
    }

private:
    static void AddFamily(std::string converterType, std::function<const std::type_info*(int)> cached,
                          std::function<void()> forget);
};

}  // namespace framework
