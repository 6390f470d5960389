/*
 * Maps each converter name to two callbacks into its family, one that looks up a cached class and
 * one that drops the cached classes.
 */
#include "framework/converters/TypeDataJsonConverterStorage.h"

#include <map>

#include "framework/core/StaticState.h"

namespace framework {
namespace {

struct FamilyEntry {
    std::function<const std::type_info*(int)> cached;
    std::function<void()> forget;
};

std::map<std::string, FamilyEntry, std::less<>>& Families() {
    static std::map<std::string, FamilyEntry, std::less<>> families = [] {
        // Registered once, while the map is first built. The callback calls Families() itself, so
        // it must not run before this initializer has finished.
        StaticState::Register([] {
            // The entries stay in place, since a converter adds its family only once and would not
            // put back an erased one.
            for (auto& [name, family] : Families()) family.forget();
        });
        return std::map<std::string, FamilyEntry, std::less<>>{};
    }();
    return families;
}

}  // namespace

const std::type_info* TypeDataJsonConverterStorage::Get(std::string_view converterType, int value) {
    auto found = Families().find(converterType);
    return found == Families().end() ? nullptr : found->second.cached(value);
}

void TypeDataJsonConverterStorage::AddFamily(std::string converterType,
                                             std::function<const std::type_info*(int)> cached,
                                             std::function<void()> forget) {
    // A second family under the same name replaces the first.
    Families().insert_or_assign(std::move(converterType), FamilyEntry{std::move(cached), std::move(forget)});
}

}  // namespace framework
