/*
 * Checks the User record by itself: its JSON form, its setters and the values stored outside the
 * record. The JSON tests save through the manager or read a text straight into a User, and compare
 * keys, dates and defaults. The setter tests start from FreshUser, make a row of calls and then
 * compare the complete list of messages, so a message too many fails as surely as a missing one.
 * Level, no-ads flag and install id are static on User and are kept under keys of their own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayerFixture.h"
#include "engine/json/Json.h"
#include "engine/json/JsonError.h"

namespace game_test {
namespace {

using engine::DateTime;
using engine::DateTimeKind;
using game::User;

class UserTest : public PlayerFixture {};

TEST_F(UserTest, TheSavedRecordHasEveryKeyInOrderWithNullsThenElapsedDays) {
    User& user = FreshUser();
    manager->SaveUserData();
    const auto saved = SavedJson();
    std::vector<std::string> keys;
    for (const auto& [key, value] : saved.items()) keys.push_back(key);
    EXPECT_EQ(keys,
              (std::vector<std::string>{"app_open_count", "coin", "hint", "connect", "pass", "life", "magPt",
                                        "haptic", "sound", "music", "notification", "first_login",
                                        "life_spent_at", "start_game_life_spent_at", "ElapsedDays"}));
    EXPECT_TRUE(saved["start_game_life_spent_at"].is_null());
    EXPECT_EQ(saved["first_login"], "2026-03-05T00:00:00+00:00") << "today's local midnight, local kind";
    EXPECT_EQ(saved["life_spent_at"], "0001-01-01T00:00:00") << "the zero date has no kind";

    // ElapsedDays is written and ignored on reading.
    user.first_login = DateTime(2026, 3, 1, 0, 0, 0, DateTimeKind::Utc);
    manager->SaveUserData();
    auto text = SavedJson();
    // From 1 March 00:00 to 5 March 10:00 is four days and ten hours, and only whole days count.
    EXPECT_EQ(text["ElapsedDays"], 4);
    // A wrong number goes in on purpose. Reading gives 4 again because the value is worked out
    // from first_login, while the changed coin shows that the text itself was read.
    text["ElapsedDays"] = 99;
    text["coin"] = 42;
    const User read = engine::Json::Read<User>(engine::Json::Dump(text));
    EXPECT_EQ(read.ElapsedDays(), 4);
    EXPECT_EQ(read.Coin(), 42);
}

TEST_F(UserTest, DatesRoundTripWithTheirKind) {
    // A half-hour offset shows that minutes are written too. In this zone 15:30 local is the same
    // instant as 10:00 UTC.
    engine::LocalTimeZone::SetFixedOffset(engine::TimeSpan::FromHours(5.5));
    struct Row {
        const char* name;
        DateTime date;
        const char* text;
    };
    // A tick is 100 ns, so seven decimals hold a date exactly: 1234567 ticks are .1234567 s.
    // Trailing zeros are dropped, so 10 ms is written as .01 and a whole second has no point at
    // all.
    const Row rows[] = {
        {"utc, whole second", DateTime(2026, 3, 5, 10, 0, 0, DateTimeKind::Utc), "2026-03-05T10:00:00Z"},
        {"utc, trailing zeros dropped", DateTime(2026, 3, 5, 10, 0, 0, 500, DateTimeKind::Utc),
         "2026-03-05T10:00:00.5Z"},
        {"utc, all seven digits",
         DateTime(DateTime(2026, 3, 5, 10, 0, 0, DateTimeKind::Utc).Ticks() + 1234567, DateTimeKind::Utc),
         "2026-03-05T10:00:00.1234567Z"},
        {"local, with its offset", DateTime(2026, 3, 5, 15, 30, 0, DateTimeKind::Local),
         "2026-03-05T15:30:00+05:30"},
        {"unspecified, no suffix", DateTime(2026, 3, 5, 8, 15, 1, 10), "2026-03-05T08:15:01.01"},
        {"zero date", DateTime(), "0001-01-01T00:00:00"},
    };
    User& user = FreshUser();
    for (const Row& row : rows) {
        user.life_spent_at = row.date;
        user.start_game_life_spent_at = row.date;
        manager->SaveUserData();
        const auto saved = SavedJson();
        EXPECT_EQ(saved["life_spent_at"], row.text) << row.name;
        const User read = engine::Json::Read<User>(Saved());
        // Ticks and kind are compared separately, because a date with the right ticks and another
        // kind would be written with a different suffix on the next save.
        EXPECT_EQ(read.life_spent_at.Ticks(), row.date.Ticks()) << row.name;
        EXPECT_EQ(read.life_spent_at.Kind(), row.date.Kind()) << row.name;
        // Stops the test here when the optional is empty, since the next line dereferences it.
        ASSERT_TRUE(read.start_game_life_spent_at) << row.name;
        EXPECT_EQ(read.start_game_life_spent_at->Kind(), row.date.Kind()) << row.name;
    }
}

TEST_F(UserTest, MissingKeysKeepTheConstructorValuesAndWrongKindsAreRefused) {
    // The text is read without the manager, so missing counts stay at 0 and do not take the
    // configured starting values such as 3 hints. The unknown key is skipped.
    const User read = engine::Json::Read<User>(R"({"coin": 7, "life": 2, "unknown": [1]})");
    EXPECT_EQ(read.Coin(), 7);
    EXPECT_EQ(read.Life(), 2);
    EXPECT_EQ(read.Hint(), 0);
    EXPECT_TRUE(read.haptic && read.sound && read.music && read.notification);
    EXPECT_EQ(read.life_spent_at, DateTime());
    EXPECT_FALSE(read.start_game_life_spent_at);

    // Kinds are not converted: 1 is no bool and 5 is no date. 3000000000 is above 2147483647 and
    // does not fit a 32-bit int, and a top level that is no object is refused as well.
    for (const char* text : {R"({"coin": "many"})", R"({"haptic": 1})", R"({"first_login": 5})",
                             R"({"life_spent_at": "yesterday"})", R"({"life": 3000000000})", "[1, 2]", "7"}) {
        EXPECT_THROW(engine::Json::Read<User>(text), engine::JsonError) << text;
    }
}

// Coins go 5, 5, 2, -4, which gives silence, -3 and -6. Hints go from 3 to 10 for 7, links from 3
// to 0 for -3, and the skip stays at 1 without a message.
TEST_F(UserTest, CountedSettersPublishTheDeltaAndAnEqualValueIsSilent) {
    User& user = FreshUser();  // 5 coins, 3 hints, 3 links, 1 skip
    user.SetCoin(5);
    user.SetCoin(2);
    user.SetCoin(-4);  // no clamp
    user.SetHint(3);
    user.SetHint(10);
    user.SetConnect(0);
    user.SetPass(1);
    EXPECT_EQ(user.Coin(), -4);
    EXPECT_EQ(Delivered(), (std::vector<std::string>{"coin -3", "coin -6", "hint 7", "connect -3"}));
}

// The value is clamped before it is compared with the old one. 8 becomes 5 and changes nothing, -2
// becomes 0 and sends -5, -1 becomes 0 again and is silent, and 3 sends 3.
TEST_F(UserTest, LifeIsClampedBothWaysAndTheMessageCarriesTheClampedChange) {
    User& user = FreshUser();  // 5 of 5
    user.SetLife(8);
    EXPECT_EQ(user.Life(), 5);
    user.SetLife(-2);
    EXPECT_EQ(user.Life(), 0);
    user.SetLife(-1);
    user.SetLife(3);
    EXPECT_EQ(Delivered(), (std::vector<std::string>{"life -5", "life 3"}));
}

// The config unlocks at level 20 and needs 5 points. At level 19 the call changes nothing and
// sends nothing; from level 20 on, 3 sends 3, 9 is cut to 5 and sends 2, and -1 is raised to 0 and
// sends -5.
TEST_F(UserTest, MagnifierPointsAreIgnoredBelowTheUnlockLevelAndClampedFromIt) {
    User& user = FreshUser();
    User::SetLevel(19);
    user.SetMagnifierPoint(3);
    EXPECT_EQ(user.MagnifierPoint(), 0);
    User::SetLevel(20);
    user.SetMagnifierPoint(3);
    user.SetMagnifierPoint(9);
    EXPECT_EQ(user.MagnifierPoint(), 5);
    user.SetMagnifierPoint(-1);
    EXPECT_EQ(Delivered(), (std::vector<std::string>{"magPt 3", "magPt 2", "magPt -5"}));
}

// Unlike the counted setters, this one does not compare with the old value, so a repeated true is
// published again. The message holds the new state, not a change.
TEST_F(UserTest, NoAdsIsStoredAndPublishedOnEveryCall) {
    FreshUser();
    User::SetNoAds(true);
    User::SetNoAds(true);
    EXPECT_TRUE(User::HasNoAds());
    EXPECT_EQ(game::DeviceStore::Keys().GetInt("no_ads"), 1);
    User::SetNoAds(false);
    EXPECT_FALSE(User::HasNoAds());
    EXPECT_EQ(Delivered(), (std::vector<std::string>{"no_ads true", "no_ads true", "no_ads false"}));
}

TEST_F(UserTest, TheLevelIsReadForTheCurrentLanguage) {
    // With no stored level the first one is 1. After that only the key of the current language
    // counts, so the 3 under "level_tr" must not show.
    EXPECT_EQ(User::GetLevel(), 1);
    game::DeviceStore::Keys().SetInt("level_en", 12);
    game::DeviceStore::Keys().SetInt("level_tr", 3);
    EXPECT_EQ(User::GetLevel(), 12);
    User::SetLevel(13);
    EXPECT_EQ(game::DeviceStore::Keys().GetInt("level_en"), 13);
}

TEST_F(UserTest, TheInstallIdIsMadeOnceAsAHyphenatedLowerCaseGuid) {
    const std::string id = User::InstallID();
    EXPECT_EQ(id.size(), 36u);
    // Groups of 8, 4, 4, 4 and 12 digits put the hyphens at these places: 32 digits and 4 hyphens
    // make 36 characters.
    for (std::size_t i : {8u, 13u, 18u, 23u}) EXPECT_EQ(id[i], '-') << id;
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef-"), std::string::npos) << id;
    EXPECT_EQ(User::InstallID(), id);
}

}  // namespace
}  // namespace game_test
