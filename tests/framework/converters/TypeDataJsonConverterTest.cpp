/*
 * Checks how a type number in JSON picks a class, from single items up to whole documents written
 * and read back. A number is looked up in the enumeration's tables, an undeclared one falls back
 * to the class of 0, and the resolved class is cached under the converter's name and the number
 * read. That cache is static, so the fixture resets it around each test. The last test reads the
 * same tables directly through EnumExtension.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/files/LogCapture.h"
#include "engine/json/Json.h"
#include "framework/converters/TestKinds.h"
#include "framework/converters/TypeDataJsonConverterStorage.h"
#include "framework/core/StaticState.h"
#include "framework/extensions/EnumExtension.h"
#include "framework/serialization/JsonSerializer.h"

namespace {

using engine::Json;
using engine::JsonError;
using framework::EnumExtension;
using framework::TypeDataJsonConverterStorage;
using namespace test_kinds;

// Holds one family by unique_ptr in a list and another by shared_ptr, so both kinds of ownership
// are read, and errors get a path with an index.
struct Crate {
    std::vector<std::unique_ptr<TestItem>> items;
    std::shared_ptr<BadgeItem> badge;
    static constexpr std::tuple JsonMembers{
        engine::json::Member("items", &Crate::items),
        engine::json::Member("badge", &Crate::badge),
    };
};

class TypeDataJsonConverterTest : public ::testing::Test {
protected:
    // Clears cached classes from earlier tests; a leftover 99 would break the cache test's first
    // check and suppress its warning.
    void SetUp() override { framework::StaticState::ResetAll(); }
    void TearDown() override { framework::StaticState::ResetAll(); }
    test::LogCapture log;
};

// Turns the dynamic class and its members into one string, so a wrong class and a wrong value both
// show up in a plain comparison. Null gives "none".
std::string Describe(const TestItem* item) {
    if (!item) return "none";
    if (auto* alpha = dynamic_cast<const AlphaItem*>(item))
        return "alpha amount=" + std::to_string(alpha->amount) + " label=" + alpha->label;
    if (auto* beta = dynamic_cast<const BetaItem*>(item))
        return "beta amount=" + std::to_string(beta->amount) + " weight=" + Json::Dump(beta->weight);
    if (dynamic_cast<const DeltaItem*>(item)) return "delta amount=" + std::to_string(item->amount);
    return "other";
}

TEST_F(TypeDataJsonConverterTest, TheTypeNumberChoosesTheClassFromTheEnumerationTables) {
    struct Row {
        const char* name;
        const char* text;
        const char* read;
    };
    // Members absent from the text keep their defaults, hence amount=1 in several rows. The number
    // 3 is declared without a class and gives null, while the undeclared 99 gives the class of 0.
    const Row rows[] = {
        {"type", R"({"type": 1, "amount": 2, "weight": 0.5})", "beta amount=2 weight=0.5"},
        {"Type as the families write it", R"({"Type": 1, "weight": 2})", "beta amount=1 weight=2.0"},
        {"numeric string", R"({"type": "4", "amount": 7})", "delta amount=7"},
        {"value 0", R"({"type": 0, "label": "a"})", "alpha amount=1 label=a"},
        {"undeclared number gives the class of 0", R"({"type": 99, "label": "b"})", "alpha amount=1 label=b"},
        {"declared value without a class", R"({"type": 3, "amount": 5})", "none"},
        {"no type member", R"({"amount": 5})", "none"},
        {"JSON null", "null", "none"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(Describe(TestItemConverter::Family().Read(Json::Parse(row.text)).get()), row.read)
            << row.name;
    }
}

TEST_F(TypeDataJsonConverterTest, AnUndeclaredNumberIsCachedUnderTheNumberReadToTheClassOfZero) {
    // Nothing is cached before the first read, which shows that entries are added on demand.
    EXPECT_EQ(TypeDataJsonConverterStorage::Get("TestItemConverter", 99), nullptr);
    EXPECT_NE(
        dynamic_cast<AlphaItem*>(TestItemConverter::Family().Read(Json::Parse(R"({"type": 99})")).get()),
        nullptr);
    // The entry sits under 99, the number in the text, not under the 0 it fell back to.
    const std::type_info* cached = TypeDataJsonConverterStorage::Get("TestItemConverter", 99);
    ASSERT_NE(cached, nullptr);
    EXPECT_EQ(std::type_index(*cached), std::type_index(typeid(AlphaItem)));
    EXPECT_EQ(log.Count(engine::LogType::Warning, "TestItemConverter type 99 is unknown"), 1);

    // A second read must find the cached class and so skip the lookup that warns; the count stays
    // at 1.
    TestItemConverter::Family().Read(Json::Parse(R"({"type": 99})"));
    EXPECT_EQ(log.Count(engine::LogType::Warning, "type 99"), 1)
        << "resolved once, then taken from the cache";

    // A missing class is not remembered, unlike the fallback above.
    TestItemConverter::Family().Read(Json::Parse(R"({"type": 3})"));
    EXPECT_EQ(TypeDataJsonConverterStorage::Get("TestItemConverter", 3), nullptr)
        << "no class, nothing stored";
    EXPECT_EQ(TypeDataJsonConverterStorage::Get("NoSuchConverter", 0), nullptr);

    framework::StaticState::ResetAll();
    EXPECT_EQ(TypeDataJsonConverterStorage::Get("TestItemConverter", 99), nullptr)
        << "a fixture forgets reads";
}

TEST_F(TypeDataJsonConverterTest, ShapeErrorsReachTheCallerAsDataErrors) {
    struct Row {
        const char* name;
        const char* text;
        const char* path;
    };
    // The path stops at the item when the object as a whole is wrong, as with two type members,
    // and goes on to .type when the type's value is wrong.
    const Row rows[] = {
        {"two type members", R"({"items": [{"type": 0, "Type": 1}]})", "items[0]"},
        {"a null type", R"({"items": [{"type": null}]})", "items[0].type"},
        {"a type that is no number", R"({"items": [{"type": "beta"}]})", "items[0].type"},
        {"not an object", R"({"items": [[0]]})", "items[0]"},
        {"undeclared number and no value 0", R"({"badge": {"type": 9}})", "badge"},
    };
    for (const auto& row : rows) {
        try {
            // Expected to throw; reaching the next line means that bad data was accepted.
            Json::Read<Crate>(row.text);
            ADD_FAILURE() << row.name << " was read";
        } catch (const JsonError& error) {
            EXPECT_EQ(error.ErrorKind(), JsonError::Kind::Data) << row.name;
            EXPECT_EQ(error.Path(), row.path) << row.name << ": " << error.what();
        }
    }
    // 2 is Moon, a declared value without a class, so this reads as null where 9 above is a data
    // error.
    EXPECT_EQ(Json::Read<Crate>(R"({"badge": {"type": 2}})").badge, nullptr) << "declared, but no class";
    EXPECT_NE(Json::Read<Crate>(R"({"badge": {"type": 1}})").badge, nullptr);
}

TEST_F(TypeDataJsonConverterTest, FamiliesWriteTypeFirstAndReadBackThroughTheSerializer) {
    Crate crate;
    auto beta = std::make_unique<BetaItem>();
    beta->weight = 5.0;
    // The list takes ownership, so beta is null from here on.
    crate.items.push_back(std::move(beta));
    crate.items.push_back(std::make_unique<AlphaItem>());
    const framework::JsonSerializer serializer(engine::json::Style::Cache);
    const std::string text = serializer.Serialize(crate);
    // Type is written first and numerically. The weight 5.0 is written as 5 in this style and
    // still reads back as a double.
    EXPECT_EQ(text, R"({"items":[{"Type":1,"amount":1,"weight":5},{"Type":0,"amount":1,"label":""}]})");
    const auto read = serializer.Deserialize<Crate>(text);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->items.size(), 2u);
    EXPECT_EQ(Describe(read->items[0].get()), "beta amount=1 weight=5.0");
    EXPECT_EQ(Describe(read->items[1].get()), "alpha amount=1 label=");
}

TEST_F(TypeDataJsonConverterTest, TheRuntimeTypeReadUsesTheBaseTheFamilyAdded) {
    // Called for its effect: it makes TestItem known to reads that have only a runtime type.
    TestItemConverter::Family();
    const framework::JsonSerializer serializer;
    // The class wanted is given as a type_index, and the type number then selects BetaItem below
    // it.
    auto read = serializer.Deserialize(R"({"type": 1, "weight": 3})", std::type_index(typeid(TestItem)));
    ASSERT_NE(read, nullptr);
    // The cast must name the same base class that was passed as the type index.
    EXPECT_EQ(Describe(std::static_pointer_cast<TestItem>(read).get()), "beta amount=1 weight=3.0");
    // Blank text gives null instead of a parse error.
    EXPECT_EQ(serializer.Deserialize(" ", std::type_index(typeid(TestItem))), nullptr);
    // Crate has JSON members but belongs to no added family, so a runtime lookup rejects it.
    EXPECT_THROW(serializer.Deserialize("{}", std::type_index(typeid(Crate))), std::invalid_argument)
        << "a class nobody added";
}

TEST_F(TypeDataJsonConverterTest, EnumExtensionReadsTheTablesBesideTheEnumeration) {
    EXPECT_EQ(EnumExtension::GetName(TestKind::Beta), "Beta");
    EXPECT_EQ(EnumExtension::GetName(TestKind::Omega), "Beta") << "an alias reads as the first name";
    EXPECT_TRUE(EnumExtension::IsDefined(TestKind::Gamma));
    // 2 lies in the gap between Beta and Gamma; being within the range of values is not enough.
    EXPECT_FALSE(EnumExtension::IsDefined(static_cast<TestKind>(2)));

    const auto* text = EnumExtension::GetCustomAttribute<framework::EnumToStringAttribute>(TestKind::Alpha);
    ASSERT_NE(text, nullptr);
    // Alpha has two texts, and the single lookup returns the one listed first.
    EXPECT_EQ(text->Name(), "first");
    EXPECT_EQ(EnumExtension::GetCustomAttributes<framework::EnumToStringAttribute>(TestKind::Alpha).size(),
              2u);
    // A declared value without such an attribute gives null, whereas an undeclared value throws,
    // as checked below.
    EXPECT_EQ(EnumExtension::GetCustomAttribute<framework::EnumToStringAttribute>(TestKind::Beta), nullptr);

    const auto prefabs = EnumExtension::GetCustomAttributes<framework::EnumToPrefabAttribute>(TestKind::Beta);
    ASSERT_EQ(prefabs.size(), 2u) << "a derived kind counts as its base";
    // Results keep table order, so the shelf entry comes second, and its own name wins over
    // "ShelfView".
    EXPECT_EQ(prefabs[1]->GetName(), "BetaOnShelf");
    // Asking for the derived kind skips BetaView, which is listed earlier but is just the base
    // kind.
    const auto* shelf = EnumExtension::GetCustomAttribute<ShelfPrefab>(TestKind::Beta);
    ASSERT_NE(shelf, nullptr);
    EXPECT_EQ(shelf->Name(), "BetaOnShelf");

    // Caught by hand rather than with EXPECT_THROW, so that the message text can be compared.
    try {
        EnumExtension::GetCustomAttribute<framework::EnumToStringAttribute>(static_cast<TestKind>(42));
        ADD_FAILURE() << "an undeclared number had attributes";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "TestKind not found.");
    }
    EXPECT_THROW(EnumExtension::GetName(static_cast<Badge>(0)), std::invalid_argument);
}

}  // namespace
