/*
 * Defines two small enumerations with compile-time tables and the item classes they select, for
 * use by the converter tests. The tables tie each number to names, classes, texts and templates; a
 * converter per enumeration reads the type number and uses them to choose the class. Each base
 * class reaches its converter through JsonFamily, which is defined last because the converter
 * needs the complete base.
 */
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/json/Member.h"
#include "framework/attributes/EnumToObjectAttribute.h"
#include "framework/attributes/EnumToPrefabAttribute.h"
#include "framework/attributes/EnumToStringAttribute.h"
#include "framework/converters/TypeDataJsonConverter.h"

// A test family: items chosen by a TestKind number, the way rewards and missions are.
namespace test_kinds {

// Omega shares the number 1 with Beta, and 2 is left undeclared; both gaps and aliases are tested.
enum class TestKind { Alpha = 0, Beta = 1, Gamma = 3, Delta = 4, Omega = 1 };

// The tables name these classes before their definitions, so they are declared here.
struct AlphaItem;
struct BetaItem;
struct DeltaItem;

// A place that shows items, as a derived kind of template attribute.
struct ShelfPrefab : framework::EnumToPrefabAttribute {
    using EnumToPrefabAttribute::EnumToPrefabAttribute;
};

struct TestKindTables {
    static constexpr std::string_view Name = "TestKind";
    // Order matters for aliases: Beta stands before Omega, so the number 1 reads as "Beta".
    static constexpr std::array Members{
        framework::EnumMember{TestKind::Alpha, "Alpha"}, framework::EnumMember{TestKind::Beta, "Beta"},
        framework::EnumMember{TestKind::Gamma, "Gamma"}, framework::EnumMember{TestKind::Delta, "Delta"},
        framework::EnumMember{TestKind::Omega, "Omega"},
    };
    // Gamma has no object entry, so it is declared but creates nothing. Where a value has several
    // entries of one kind, a single lookup returns the first, here "first" for Alpha.
    static constexpr std::tuple Attributes{
        framework::EnumToObjectAttribute<AlphaItem>(TestKind::Alpha),
        framework::EnumToObjectAttribute<BetaItem>(TestKind::Beta),
        framework::EnumToObjectAttribute<DeltaItem>(TestKind::Delta),
        framework::EnumToStringAttribute(TestKind::Alpha, "first"),
        framework::EnumToStringAttribute(TestKind::Alpha, "alpha"),
        framework::EnumToPrefabAttribute(TestKind::Beta, "BetaView"),
        ShelfPrefab(TestKind::Beta, "ShelfView", "BetaOnShelf"),
    };
};
// Found by argument-dependent lookup from the enumeration's namespace; its return type links the
// enumeration to its tables.
TestKindTables EnumTablesOf(TestKind);

struct TestItem {
    // Items are owned and deleted through base pointers, and dynamic_cast needs a polymorphic
    // base.
    virtual ~TestItem() = default;
    int amount = 1;
    static const engine::json::Family<TestItem>& JsonFamily();
    static constexpr std::tuple JsonMembers{
        engine::json::Member("amount", &TestItem::amount),
    };
};

struct AlphaItem : TestItem {
    std::string label;
    static constexpr std::tuple OwnMembers{
        engine::json::Member("label", &AlphaItem::label),
    };
    // Base members come first, so amount is written before label.
    static constexpr auto JsonMembers = std::tuple_cat(TestItem::JsonMembers, OwnMembers);
};

struct BetaItem : TestItem {
    double weight = 0;
    static constexpr std::tuple OwnMembers{
        engine::json::Member("weight", &BetaItem::weight),
    };
    static constexpr auto JsonMembers = std::tuple_cat(TestItem::JsonMembers, OwnMembers);
};

// Adds no members and inherits the base's JsonMembers, so just amount is read.
struct DeltaItem : TestItem {};

class TestItemConverter : public framework::TypeDataJsonConverter<TestItemConverter, TestKind, TestItem> {
public:
    // Also the key under which resolved classes are cached, so it must differ between converters.
    static constexpr std::string_view Name = "TestItemConverter";
};

inline const engine::json::Family<TestItem>& TestItem::JsonFamily() {
    return TestItemConverter::Family();
}

// A kind without a value 0, so an unknown number has no class to fall back to.
enum class Badge { Star = 1, Moon = 2 };
struct BadgeItem {
    virtual ~BadgeItem() = default;
    static const engine::json::Family<BadgeItem>& JsonFamily();
};
struct StarBadge : BadgeItem {
    static constexpr std::tuple<> JsonMembers{};
};
struct BadgeTables {
    static constexpr std::string_view Name = "Badge";
    static constexpr std::array Members{
        framework::EnumMember{Badge::Star, "Star"},
        framework::EnumMember{Badge::Moon, "Moon"},
    };
    // Moon has no class: reading the number 2 gives null, while an undeclared number is an error
    // because there is no 0 to fall back to.
    static constexpr std::tuple Attributes{
        framework::EnumToObjectAttribute<StarBadge>(Badge::Star),
    };
};
BadgeTables EnumTablesOf(Badge);

class BadgeConverter : public framework::TypeDataJsonConverter<BadgeConverter, Badge, BadgeItem> {
public:
    static constexpr std::string_view Name = "BadgeConverter";
};
inline const engine::json::Family<BadgeItem>& BadgeItem::JsonFamily() {
    return BadgeConverter::Family();
}

}  // namespace test_kinds
