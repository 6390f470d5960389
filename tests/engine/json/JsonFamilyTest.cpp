/*
 * Checks reading and writing through a base class pointer, where a type number in the JSON object
 * picks the class to build, and through types that bring their own converter. A Family ties
 * numbers to classes and says which numbers read as none; Chest holds such pointers as members, so
 * most of the path runs through ordinary record reading. Each family is one static object that
 * remembers the numbers it has read, and a warning is given on the first read of a number. The
 * fixture therefore clears that memory before a test, or the warning counts would depend on test
 * order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/files/LogCapture.h"
#include "engine/json/Json.h"

namespace {

using engine::Json;
using engine::JsonError;
using engine::LogType;
namespace json = engine::json;

struct Reward {
    virtual ~Reward() = default;
    int amount = 1;
    static const json::Family<Reward>& JsonFamily();
    static constexpr std::tuple JsonMembers{
        json::Member("amount", &Reward::amount),
    };
};

struct CoinsReward : Reward {
    int coins = 0;
    // The class's own members stand apart so that they can be joined to those of the base below.
    static constexpr std::tuple OwnMembers{
        json::Member("coins", &CoinsReward::coins),
    };
    // This JsonMembers hides the one in Reward, so the base list has to be joined in or amount
    // would be neither read nor written. The base comes first, which puts amount ahead of coins in
    // the written text.
    static constexpr auto JsonMembers = std::tuple_cat(Reward::JsonMembers, OwnMembers);
};

// Keeps its own type number as a member, as some data classes do.
struct GemsReward : Reward {
    // Matches the number GemsReward is added under. The family writes that number itself, so a
    // written object must not carry this member as a second type.
    int type = 1;
    std::string shade;
    static constexpr std::tuple OwnMembers{
        json::Member("type", &GemsReward::type),
        json::Member("shade", &GemsReward::shade),
    };
    static constexpr auto JsonMembers = std::tuple_cat(Reward::JsonMembers, OwnMembers);
};

// Derives from Reward but is left out of the family on purpose, to show that writing such an
// object is refused.
struct NeverAdded : Reward {};

// Built on the first call and shared from then on, so what one read caches is seen by later ones.
// Numbers 0 and 1 have classes; 11 reads as none silently, and 12 reads as none with the given
// warning. Class 0 also takes in unknown numbers, as this family asks for nothing else.
const json::Family<Reward>& Reward::JsonFamily() {
    static const auto family =
        json::Family<Reward>("reward").Add<CoinsReward>(0).Add<GemsReward>(1).AddNone(11).AddNone(
            12, "reward type 12 has no class yet");
    return family;
}

struct Consumer {
    virtual ~Consumer() = default;
    static const json::Family<Consumer>& JsonFamily();
};
struct LivesConsumer : Consumer {
    static constexpr std::tuple<> JsonMembers{};
};
// Unknown::None changes what an unlisted number gives: here type 5 reads as none with a warning,
// although a class is declared for type 0.
const json::Family<Consumer>& Consumer::JsonFamily() {
    static const auto family =
        json::Family<Consumer>("consumer", json::Family<Consumer>::Unknown::None).Add<LivesConsumer>(0);
    return family;
}

struct Chest {
    std::vector<std::unique_ptr<Reward>> rewards;
    std::shared_ptr<Reward> best;
    std::unique_ptr<Consumer> cost;
    static constexpr std::tuple JsonMembers{
        json::Member("rewards", &Chest::rewards),
        json::Member("best", &Chest::best),
        json::Member("cost", &Chest::cost),
    };
};

class JsonFamilyTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Without this a number read by an earlier test would already be cached, and the tests
        // that expect a first warning or an empty cache would fail.
        Reward::JsonFamily().ForgetReadTypes();
        Consumer::JsonFamily().ForgetReadTypes();
    }
};

// What a read gave: the class and its members, as one comparable text.
std::string Describe(const Reward* reward) {
    // An empty pointer gets a text of its own, so the rows can expect none in the same way as a
    // class.
    if (!reward) return "null";
    if (auto* coins = dynamic_cast<const CoinsReward*>(reward)) {
        return "coins amount=" + std::to_string(coins->amount) + " coins=" + std::to_string(coins->coins);
    }
    if (auto* gems = dynamic_cast<const GemsReward*>(reward)) {
        return "gems amount=" + std::to_string(gems->amount) + " shade=" + gems->shade;
    }
    return "other";
}

TEST_F(JsonFamilyTest, TheTypeMemberChoosesTheClassWhichIsFilledFromTheSameObject) {
    struct Row {
        const char* name;
        const char* text;
        const char* read;
    };
    // Covers how the type member is found and converted: its name matches in any case, and "1" and
    // 0.0 count as whole numbers. Members the text lacks keep their constructed values, so
    // {"type": "1"} gives amount 1 and an empty shade. A missing type gives none, while the
    // unlisted 99 falls back to class 0 and still fills amount and coins from the same object.
    const Row rows[] = {
        {"lower case type", R"({"type": 1, "amount": 2, "shade": "blue"})", "gems amount=2 shade=blue"},
        {"any case type", R"({"Amount": 3, "TyPe": 0, "coins": 50})", "coins amount=3 coins=50"},
        {"type as text", R"({"type": "1"})", "gems amount=1 shade="},
        {"type as whole double", R"({"type": 0.0, "coins": 1})", "coins amount=1 coins=1"},
        {"null value", "null", "null"},
        {"missing type", R"({"amount": 2})", "null"},
        {"number with no class", R"({"type": 11, "amount": 2})", "null"},
        {"unknown number gives class 0", R"({"type": 99, "amount": 4, "coins": 7})",
         "coins amount=4 coins=7"},
    };
    for (const auto& row : rows) {
        test::LogCapture log;
        EXPECT_EQ(Describe(Reward::JsonFamily().Read(Json::Parse(row.text)).get()), row.read) << row.name;
    }
}

TEST_F(JsonFamilyTest, AnUnknownNumberIsWarnedAboutOnce) {
    test::LogCapture log;
    // Three rewards with two distinct unknown numbers give two warnings, one for 42 and one for
    // 43. The second 42 is still filled from its own object, so the cache holds the choice of
    // class and not the object.
    auto first = Json::Read<Chest>(R"({"rewards": [{"type": 42}, {"type": 42, "coins": 3}, {"type": 43}]})");
    ASSERT_EQ(first.rewards.size(), 3u);
    EXPECT_EQ(Describe(first.rewards[1].get()), "coins amount=1 coins=3");
    EXPECT_EQ(log.Count(LogType::Warning, "reward type 42 is unknown"), 1);
    EXPECT_EQ(log.Count(LogType::Warning, "reward type 43 is unknown"), 1);

    // The log still holds the first warning, so a count that stays at 1 means this separate read
    // added none.
    Json::Read<Chest>(R"({"best": {"type": 42}})");
    EXPECT_EQ(log.Count(LogType::Warning, "type 42"), 1) << "the lookup is cached";
}

TEST_F(JsonFamilyTest, ANoneNumberWithAWarningReadsAsNoneAndWarnsOnce) {
    test::LogCapture log;
    const auto chest = Json::Read<Chest>(R"({"rewards": [{"type": 12}, {"type": 12}, {"type": 11}]})");
    ASSERT_EQ(chest.rewards.size(), 3u);
    // Elements that read as none keep their place in the list, so three inputs give three entries.
    for (const auto& reward : chest.rewards) EXPECT_EQ(reward, nullptr);
    EXPECT_EQ(log.Count(LogType::Warning, "reward type 12 has no class yet"), 1);
    EXPECT_EQ(log.Count(LogType::Warning, "11"), 0) << "a plain none number is silent";
}

TEST_F(JsonFamilyTest, EachNumberIsCachedUnderTheNumberReadOnItsFirstRead) {
    test::LogCapture log;
    const auto& family = Reward::JsonFamily();
    // Null here means that nothing is cached, which holds both before the first read and, as 11
    // shows below, for a number without a class.
    EXPECT_EQ(family.CachedType(99), nullptr) << "nothing is resolved before it is read";
    EXPECT_EQ(family.CachedType(1), nullptr);
    family.Read(Json::Parse(R"({"type": 99})"));
    // Given as text, but cached under the number 1 it converts to.
    family.Read(Json::Parse(R"({"type": "1"})"));
    family.Read(Json::Parse(R"({"type": 11})"));
    ASSERT_NE(family.CachedType(99), nullptr);
    EXPECT_EQ(*family.CachedType(99), typeid(CoinsReward)) << "the fallback class, under 99";
    ASSERT_NE(family.CachedType(1), nullptr);
    EXPECT_EQ(*family.CachedType(1), typeid(GemsReward));
    EXPECT_EQ(family.CachedType(11), nullptr) << "a number with no class caches none";
    family.ForgetReadTypes();
    EXPECT_EQ(family.CachedType(99), nullptr);
}

struct Badge {
    virtual ~Badge() = default;
    static const json::Family<Badge>& JsonFamily();
};
struct StarBadge : Badge {
    static constexpr std::tuple<> JsonMembers{};
};
const json::Family<Badge>& Badge::JsonFamily() {
    // Declares only type 1, so there is no class 0 for an unknown number to fall back on.
    static const auto family = json::Family<Badge>("badge").Add<StarBadge>(1);
    return family;
}

TEST_F(JsonFamilyTest, AnUnknownNumberIsADataErrorWhenTheFamilyDeclaresNoTypeZero) {
    test::LogCapture log;
    // The declared number still works, so the failure below comes from the number 7 and not from
    // the family as a whole.
    EXPECT_NE(Badge::JsonFamily().Read(Json::Parse(R"({"type": 1})")), nullptr);
    try {
        Badge::JsonFamily().Read(Json::Parse(R"({"type": 7})"));
        ADD_FAILURE() << "an unknown badge was read";
    } catch (const JsonError& error) {
        EXPECT_EQ(error.ErrorKind(), JsonError::Kind::Data);
        EXPECT_NE(error.Reason().find("badge type 7 is unknown and the family declares no type 0"),
                  std::string::npos)
            << error.what();
    }
}

TEST_F(JsonFamilyTest, AFamilyCanSayUnknownNumbersGiveNone) {
    test::LogCapture log;
    EXPECT_NE(Json::Read<Chest>(R"({"cost": {"type": 0}})").cost, nullptr);
    EXPECT_EQ(Json::Read<Chest>(R"({"cost": {"type": 5}})").cost, nullptr);
    EXPECT_EQ(log.Count(LogType::Warning, "consumer type 5 is unknown; read as none"), 1);
}

TEST_F(JsonFamilyTest, ShapeErrorsAreDataErrors) {
    struct Row {
        const char* name;
        const char* text;
        const char* path;
    };
    // The path shows where the fault lies. An object with two type members is blamed as a whole,
    // while a type of the wrong form is blamed at best.type. Null is such a wrong form, although
    // leaving the type out reads as none. The same name twice is refused here too, unlike an
    // ordinary member, where the last one wins.
    const Row rows[] = {
        {"not an object", R"({"best": [1, 2]})", "best"},
        {"a number", R"({"rewards": [{"type": 0}, 5]})", "rewards[1]"},
        {"two type members", R"({"best": {"type": 0, "Type": 1}})", "best"},
        {"type in the same case twice", R"({"best": {"type": 0, "type": 0}})", "best"},
        {"type not a number", R"({"best": {"type": "gems"}})", "best.type"},
        {"type a fraction", R"({"best": {"type": 1.5}})", "best.type"},
        {"type a bool", R"({"best": {"type": true}})", "best.type"},
        {"type null", R"({"best": {"type": null, "amount": 2}})", "best.type"},
        {"bad member of the chosen class", R"({"best": {"type": 0, "coins": "many"}})", "best.coins"},
    };
    for (const auto& row : rows) {
        try {
            Json::Read<Chest>(row.text);
            ADD_FAILURE() << row.name << " was read";
        } catch (const JsonError& error) {
            EXPECT_EQ(error.ErrorKind(), JsonError::Kind::Data) << row.name;
            EXPECT_EQ(error.Path(), row.path) << row.name;
        }
    }
}

TEST_F(JsonFamilyTest, WritingPutsTypeFirstAndRoundTrips) {
    Chest chest;
    auto gems = std::make_unique<GemsReward>();
    gems->amount = 2;
    gems->shade = "red";
    chest.rewards.push_back(std::move(gems));
    chest.rewards.push_back(nullptr);
    auto coins = std::make_shared<CoinsReward>();
    coins->coins = 30;
    chest.best = coins;

    // Cache style leaves out the null cost member, but the null inside rewards stays, since
    // dropping it would move the elements after it.
    std::string text = Json::Write(chest, json::Style::Cache);
    EXPECT_EQ(
        text,
        R"({"rewards":[{"Type":1,"amount":2,"shade":"red"},null],"best":{"Type":0,"amount":1,"coins":30}})")
        << "the class's own type member is not written twice";
    // The writer spells it "Type" and the reader takes any case, so the text reads back to the
    // same classes.
    Chest read = Json::Read<Chest>(text);
    ASSERT_EQ(read.rewards.size(), 2u);
    EXPECT_EQ(Describe(read.rewards[0].get()), "gems amount=2 shade=red");
    EXPECT_EQ(read.rewards[1], nullptr);
    EXPECT_EQ(Describe(read.best.get()), "coins amount=1 coins=30");
    EXPECT_EQ(Json::Write(read, json::Style::Cache), text);

    // Replaces a class that was written a moment ago, so the refusal is due to NeverAdded having
    // no number in the family.
    chest.best = std::make_shared<NeverAdded>();
    EXPECT_THROW(Json::Write(chest), JsonError) << "only added classes can be written";
}

TEST_F(JsonFamilyTest, ANumberOrClassAddedTwiceIsRefusedWhenTheFamilyIsBuilt) {
    // A number may stand for one thing and a class may have one number, or reading or writing
    // would have two answers. The three cases are one number for two classes, one class under two
    // numbers, and one number as both a class and none. They throw logic_error, not JsonError,
    // because the declaration is wrong and not the data.
    EXPECT_THROW(json::Family<Reward>("dup").Add<CoinsReward>(0).Add<GemsReward>(0), std::logic_error);
    EXPECT_THROW(json::Family<Reward>("dup").Add<CoinsReward>(0).Add<CoinsReward>(1), std::logic_error);
    EXPECT_THROW(json::Family<Reward>("dup").Add<CoinsReward>(3).AddNone(3), std::logic_error);
}

// A type with its own reading and writing: money as decimal text, "12.34".
struct Money {
    long long cents = 0;
    static void ReadJson(const json::Value& value, Money& into) {
        std::string text = json::Reader::ReadText(value);
        auto dot = text.find('.');
        // The dot and exactly two characters must end the text: in "12.34" the size is 5 and the
        // dot is at 2, which leaves 3. "7" has no dot and is refused before the subtraction.
        if (dot == std::string::npos || text.size() - dot != 3)
            throw JsonError::Data("expected money like \"1.50\"");
        // "12.34" gives 12 * 100 + 34 = 1234 cents.
        into.cents = std::stoll(text.substr(0, dot)) * 100 + std::stoll(text.substr(dot + 1));
    }
    static json::Value WriteJson(const Money& money, json::Style) {
        std::string cents = std::to_string(money.cents % 100);
        // The cents need two digits or the text would not read back: 5 cents become "0" + "." +
        // "0" + "5", which is "0.05".
        return std::to_string(money.cents / 100) + "." + (cents.size() < 2 ? "0" : "") + cents;
    }
    // Lets whole vectors and optionals of Money be compared in the tests.
    bool operator==(const Money&) const = default;
};

// Holds Money directly, in a list, in an optional and as a map value, so the one converter is
// tried in each of these places.
struct Wallet {
    Money balance;
    std::vector<Money> history;
    std::optional<Money> pending;
    std::map<std::string, Money> byShop;
    static constexpr std::tuple JsonMembers{
        json::Member("balance", &Wallet::balance),
        json::Member("history", &Wallet::history),
        json::Member("pending", &Wallet::pending),
        json::Member("byShop", &Wallet::byShop),
    };
};

TEST(JsonConverterTest, AClassBoundConverterIsUsedWhereverItsTypeAppears) {
    const std::string text =
        R"({"balance":"12.34","history":["0.05","1.00"],"pending":null,"byShop":{"gems":"4.99"}})";
    Wallet wallet = Json::Read<Wallet>(text);
    EXPECT_EQ(wallet.balance.cents, 1234);
    EXPECT_EQ(wallet.history, (std::vector<Money>{{5}, {100}}));
    EXPECT_EQ(wallet.pending, std::nullopt);
    EXPECT_EQ(wallet.byShop.at("gems").cents, 499);
    EXPECT_EQ(Json::Write(wallet), text);

    try {
        Json::Read<Wallet>(R"({"history": ["1.00", "7"]})");
        ADD_FAILURE() << "bad money was read";
    } catch (const JsonError& error) {
        // ReadJson throws without naming a place; the index of the bad element is added on the way
        // out.
        EXPECT_EQ(error.Path(), "history[1]");
    }
}

}  // namespace
