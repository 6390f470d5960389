/*
 * Builds one family that ties mission type numbers to the classes given by attributes in the type
 * tables, and returns that same family on later calls.
 */
#include "game/events/missions/MissionTypeDataJsonConverter.h"

#include <string>

#include "framework/core/StaticState.h"
#include "game/events/missions/MissionKinds.h"

namespace game {
namespace {

template <class Attribute>
bool AddIfObjectOf(engine::json::Family<BaseMission>& family, int number, const Attribute& attribute) {
    // Attributes of other kinds may have no value or Type member, so the test has to be made at
    // compile time.
    if constexpr (framework::IsEnumToObjectAttribute<Attribute>::value) {
        if (static_cast<int>(attribute.value) != number) return false;
        family.template Add<typename Attribute::Type>(number);
        return true;
    } else {
        return false;
    }
}

engine::json::Family<BaseMission> Build() {
    using Family = engine::json::Family<BaseMission>;
    Family family(std::string(MissionTypeDataJsonConverter::Name), Family::Unknown::None);
    for (const auto& member : MissionTypeTables::Members) {
        const int number = static_cast<int>(member.value);
        // The fold over || stops at the first attribute that adds the number, so one member is not
        // added twice.
        const bool added = std::apply(
            [&](const auto&... attribute) { return (AddIfObjectOf(family, number, attribute) || ...); },
            MissionTypeTables::Attributes);
        // A member without a class is still entered.
        if (!added) family.AddNone(number);
    }
    return family;
}

}  // namespace

const engine::json::Family<BaseMission>& MissionTypeDataJsonConverter::Family() {
    static const engine::json::Family<BaseMission> family = Build();
    // A static initializer runs once, so repeated calls do not register the reset again.
    static const bool registered = [] {
        framework::StaticState::Register([] { family.ForgetReadTypes(); });
        return true;
    }();
    (void)registered;
    return family;
}

}  // namespace game
