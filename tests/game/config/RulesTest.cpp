/*
 * Table-driven checks of the static lookups behind remote rules, comparison operators, event and
 * version conditions, version parsing and short keys. A test first puts its input where the lookup
 * reads it, such as a level in the device store, a rules document in the remote config or a JSON
 * table in an assets folder, and then calls the lookup and compares the answer. Because the
 * lookups are static, what a row sets stays in force until it is replaced or reset, so rows set
 * their own level or clear state first.
 */
#include <gtest/gtest.h>

#include "engine/device/Application.h"
#include "engine/device/DeviceInfo.h"
#include "game/config/CommonRules.h"
#include "game/config/Comparators.h"
#include "game/config/RemoteConfig.h"
#include "game/config/ShortKeysManager.h"
#include "game/config/Version.h"
#include "game/startup/GameFixture.h"

namespace {

using game::CommonRules;
using game::Comparators;

class RulesTest : public game_test::GameFixture {
protected:
    // Writes straight to the stored value that rules and Level conditions compare against, so a
    // test can change level between two lookups.
    void SetLevel(int level) { store->Device().SetInt("level_en", level); }
    void Rules(const std::string& json) {
        game::RemoteConfig::SetRules(std::make_shared<framework::JsonEditableData>(json));
    }
};

TEST_F(RulesTest, RuleTable) {
    Rules(R"({"Empty": {}, "From20": {"StartLevel": 20}, "Off": {"Enabled": false, "StartLevel": 1},
              "OffNoLevel": {"Enabled": false}, "TextFlag": {"Enabled": "no", "StartLevel": 5},
              "On": {"Enabled": true}})");
    // The start level is reported even when the rule is unavailable: Off at level 50 is refused
    // yet still gives 1. TextFlag holds the text "no" rather than a boolean false, and that does
    // not switch the rule off, so only its level counts: 4 is refused and 5 passes.
    const struct {
        const char* rule;
        int level;
        bool available;
        int startLevel;
    } rows[] = {
        {"Empty", 1, true, 0},    {"From20", 19, false, 20},   {"From20", 20, true, 20},
        {"Off", 50, false, 1},    {"OffNoLevel", 1, false, 0}, {"TextFlag", 4, false, 5},
        {"TextFlag", 5, true, 5}, {"On", 1, true, 0},          {"Missing", 99, false, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.rule) + " at level " + std::to_string(row.level));
        SetLevel(row.level);
        EXPECT_EQ(CommonRules::IsAvailable(row.rule), row.available);
        EXPECT_EQ(CommonRules::GetStartLevel(row.rule), row.startLevel);
    }
}

TEST_F(RulesTest, WithoutARulesDocumentNothingIsAvailable) {
    EXPECT_FALSE(CommonRules::IsAvailable("Offers"));
    EXPECT_EQ(CommonRules::GetStartLevel("Offers"), 0);
}

TEST_F(RulesTest, OperatorTable) {
    const struct {
        const char* op;
        int a, b;
        bool result;
    } rows[] = {{"<", 1, 2, true},   {"<", 2, 2, false}, {"<=", 2, 2, true}, {">", 3, 2, true},
                {">=", 2, 3, false}, {"==", 4, 4, true}, {"!=", 4, 4, false}};
    // The operands keep their written order, so ">=" with 2 and 3 asks whether 2 >= 3. An operator
    // outside the table throws instead of giving false.
    for (const auto& row : rows) EXPECT_EQ(Comparators::Get(row.op, row.a, row.b), row.result) << row.op;
    EXPECT_THROW(Comparators::Get("=>", 1, 1), std::out_of_range);
}

TEST_F(RulesTest, ConditionTable) {
    // The level is the left operand: "<|10" asks 9 < 10 and holds, while "<|9" asks 9 < 9 and
    // fails. An unknown kind such as Weather is simply false, but a Level condition with no
    // operator or no number throws.
    SetLevel(9);
    const struct {
        const char* kind;
        const char* condition;
        bool result;
    } rows[] = {
        {"Level", "<|10", true},       {"Level", "<|9", false},        {"Level", ">=|9", true},
        {"Platform", "Android", true}, {"Platform", "android", false}, {"Platform", "Ios", false},
        {"Weather", "==|1", false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(Comparators::EvaluateEventCondition(row.kind, row.condition), row.result)
            << row.kind << " " << row.condition;
    // The condition that was false on Android holds once the platform changes, so the answer
    // follows the device's current platform.
    engine->GetSystem<engine::device::DeviceInfo>().SetPlatform(engine::device::Platform::IOS);
    EXPECT_TRUE(Comparators::EvaluateEventCondition("Platform", "Ios"));
    EXPECT_THROW(Comparators::EvaluateEventCondition("Level", "10"), std::invalid_argument);
    EXPECT_THROW(Comparators::EvaluateEventCondition("Level", "<|ten"), std::invalid_argument);
}

// The condition's version stands on the left in both forms. "<|130" on 1.2.9 asks 130 < 129 and
// fails. ">=|1.3.0" on 1.2.10 compares 3 with 2 in the second part and holds, where joined digits
// would have asked 130 >= 1210.
TEST_F(RulesTest, VersionConditionsKeepTheIntegerFormAndCompareDottedOnesPerPart) {
    const struct {
        const char* condition;
        const char* installed;
        bool result;
    } rows[] = {
        {">=|200", "2.0.1", false},  // N on the left: 200 >= 201
        {">=|200", "1.9.9", true},   {"<|130", "1.2.9", false}, {">=|1.3.0", "1.2.10", true},
        {"<|1.2.10", "1.3.0", true}, {"==|1.3", "1.3.0", true},
    };
    for (const auto& row : rows)
        EXPECT_EQ(Comparators::EvaluateVersionCondition(row.condition, row.installed), row.result)
            << row.condition << " on " << row.installed;
    EXPECT_THROW(Comparators::EvaluateVersionCondition(">=|1.x", "1.2.0"), std::invalid_argument);
}

TEST_F(RulesTest, VersionsComparePartByPart) {
    // Dereferences the parse result unchecked, so it may be given well-formed versions only.
    const auto v = [](const char* text) { return *game::Version::Parse(text); };
    EXPECT_LT(game::Version::Compare(v("1.2.10"), v("1.3.0")), 0);
    EXPECT_GT(game::Version::Compare(v("1.3"), v("1.2.9")), 0);
    EXPECT_EQ(game::Version::Compare(v("1.3"), v("1.3.0")), 0);
    // One bad part rejects the whole text: empty parts, a trailing dot, letters and signs all give
    // no version.
    for (const char* bad : {"", "1..2", "1.2a", "v1", "1.-2", "1."})
        EXPECT_FALSE(game::Version::Parse(bad)) << bad;
}

TEST_F(RulesTest, ShortKeysComeFromTheTableOrStayAsTheyAre) {
    EXPECT_EQ(game::ShortKeysManager::ToShort("Discount"), "Dsc");
    EXPECT_EQ(game::ShortKeysManager::ToShort("Segment"), "Segment");
}

TEST_F(RulesTest, AShortKeyTableNamingItsTypeIsReadAndOneOfAnotherTypeIsNot) {
    struct Row {
        const char* type;
        const char* discount;
    };
    for (const Row& row : {Row{"ShortKeys", "Dsc"}, Row{"IconVisualDatas", "Discount"}}) {
        SCOPED_TRACE(row.type);
        // Both rows look up the same id, so the static state and the logs are cleared to make the
        // second row read its own table and count its own message.
        framework::StaticState::ResetAll();
        logs.clear();
        const auto assets = folder / row.type;
        engine::Files::WriteAllText(assets / "data" / "ShortKeys.json",
                                    std::string(R"({"type": ")") + row.type + R"(", "_items": {"Discount": "Dsc"}})");
        engine::Paths::SetStreamingAssetsPath(assets);
        // The two tables hold the same entry and differ in type alone. With the wrong type the id
        // comes back unchanged and one message is logged.
        EXPECT_EQ(game::ShortKeysManager::ToShort("Discount"), row.discount);
        EXPECT_EQ(CountLogged("the ShortKeys table cannot be read (it names the type"),
                  std::string(row.type) == "ShortKeys" ? 0 : 1);
    }
}

TEST_F(RulesTest, WithoutTheShortKeyTableIdsAreUsedUnchanged) {
    engine::Paths::SetStreamingAssetsPath(folder / "no-assets");
    EXPECT_EQ(game::ShortKeysManager::ToShort("Discount"), "Discount");
    EXPECT_EQ(game::ShortKeysManager::ToShort("ID"), "ID");
    // Two lookups leave one message, so a missing table is reported once and not per id.
    EXPECT_EQ(CountLogged("the ShortKeys table is missing"), 1);
}

}  // namespace
