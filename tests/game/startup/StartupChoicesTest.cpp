/*
 * Calls the start-up decisions of LoadingManager directly, without building the loading scene or
 * stepping frames. The tests put their input into the device store, the player record, the clock
 * or a settings text, and read the answer from the return value, the store, the caption or the
 * log. The table tests run their rows on one fixture, so what a row could leave behind is put back
 * before the next call.
 */
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/util/LocalTimeZone.h"
#include "framework/json/DateTimeParser.h"
#include "framework/serialization/CacheSystem.h"
#include "game/clock/TimerController.h"
#include "game/daily/DailyChallengeGiftsPrefs.h"
#include "game/daily/DailyChallengesPrefs.h"
#include "game/player/UserManager.h"
#include "game/startup/GameFixture.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using game::LoadingManager;
using Kind = LoadingManager::UpdateCheck::Kind;

class StartupChoicesTest : public game_test::GameFixture {
public:
    void SetUp() override {
        GameFixture::SetUp();
        // With a zero offset local dates equal UTC dates whatever the machine's zone; StopEngine
        // resets it after the test.
        engine::LocalTimeZone::SetFixedOffset(engine::TimeSpan());
        users = engine::GameObject::Create("UserManager")->AddComponent<game::UserManager>();
        auto* object = engine::GameObject::Create("LoadingManager");
        caption = engine::GameObject::Create("Caption", object)->AddComponent<engine::ui::Text>();
        manager = object->AddComponent<LoadingManager>();
        manager->loadingText = caption;
    }
    void SetLevel(int level) { store->Device().SetInt("level_en", level); }
    // Sets the device clock and the game's own clock to the same instant, so a decision cannot
    // depend on which of the two it reads.
    void At(DateTime utc) {
        engine::WallClock::Set(utc);
        game::TimerController::Instance()->Initialize(utc);
    }

    game::UserManager* users = nullptr;
    LoadingManager* manager = nullptr;
    engine::ui::Text* caption = nullptr;
};

TEST_F(StartupChoicesTest, TheFirstSceneFollowsTheMenuThresholdAndTheLives) {
    const struct {
        const char* name;
        int level;
        const char* record;
        const char* scene;
    } rows[] = {
        {"at goto_menu_level with lives", 5, R"({"life": 1})", "Main"},
        {"one above", 6, R"({"life": 3})", "Menu"},
        {"no lives", 1, R"({"life": 0})", "Menu"},
        {"no player record", 1, nullptr, "Menu"},
    };
    // The level must be at most 5 and the player must have a life to go straight into "Main":
    // level 5 with one life does, level 6 with three lives does not, and level 1 without lives
    // does not either.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SetLevel(row.level);
        // Without the reset the last row would still see the record with no lives from the row
        // before and give "Menu" for the wrong reason.
        users->user.reset();
        if (row.record) users->Init(row.record);
        EXPECT_EQ(LoadingManager::ChooseFirstScene(), row.scene);
    }
}

TEST_F(StartupChoicesTest, TheDailyPuzzleIsAnnouncedOnTheFirstLaunchOfANewLocalDay) {
    // An announcement needs an earlier launch, a different local date and a level above
    // daily_unlock_level, so 15 is not enough. Whole dates count, not the day of the month: 5
    // March and 5 April differ. With an offset of 3 hours, 22:30 UTC on 4 March is 01:30 on 5
    // March, the same local day as the launch.
    const struct {
        const char* name;
        const char* lastLogin;  // null: never launched
        DateTime now;
        int level;
        int offsetHours;
        bool announced;
    } rows[] = {
        {"first launch", nullptr, DateTime(2026, 3, 5, 10, 0, 0, DateTimeKind::Utc), 20, 0, false},
        {"a new day", "2026-03-04T10:00:00Z", DateTime(2026, 3, 5, 10, 0, 0, DateTimeKind::Utc), 20, 0, true},
        {"5 March, then 5 April", "2026-03-05T09:00:00Z", DateTime(2026, 4, 5, 10, 0, 0, DateTimeKind::Utc),
         20, 0, true},
        {"the same day", "2026-03-05T06:00:00.5Z", DateTime(2026, 3, 5, 23, 0, 0, DateTimeKind::Utc), 20, 0,
         false},
        {"level equal to daily_unlock_level", "2026-03-04T10:00:00Z",
         DateTime(2026, 3, 5, 10, 0, 0, DateTimeKind::Utc), 15, 0, false},
        {"the stamp's local date", "2026-03-04T22:30:00Z", DateTime(2026, 3, 5, 10, 0, 0, DateTimeKind::Utc),
         20, 3, false},
        {"an older release's text", "03/04/2026 10:00:00", DateTime(2026, 3, 5, 10, 0, 0, DateTimeKind::Utc),
         20, 0, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        engine::LocalTimeZone::SetFixedOffset(engine::TimeSpan::FromHours(row.offsetHours));
        // The rows share one store, so a flag or stamp from an earlier row would otherwise pass
        // for this row's.
        store->Device().DeleteKey("last_login_daily");
        store->Device().DeleteKey("last_login");
        if (row.lastLogin) store->Device().SetString("last_login", row.lastLogin);
        caption->SetText("");
        SetLevel(row.level);
        At(row.now);
        manager->Init();
        EXPECT_EQ(store->Device().GetInt("last_login_daily"), row.announced ? 1 : 0);
        EXPECT_EQ(caption->GetText(), row.announced ? "Today's daily puzzle is ready" : "");
        const DateTime stored = framework::DateTimeParser::From(store->Device().GetString("last_login"));
        // A first launch stores the time one day back, here 4 March 10:00. That is the stamp the
        // second row starts from, so the next launch can already announce the puzzle.
        EXPECT_EQ(stored, row.lastLogin ? row.now : row.now.AddDays(-1));
    }
}

TEST_F(StartupChoicesTest, UpdateCheckTable) {
    // Builds the settings text from its parts; a null `mandatory` or `url` leaves that entry out.
    // `mandatory` goes in unquoted, as a JSON literal: "1.3.0" and "false" give {"Update":
    // {"Android": {"Version": "1.3.0", "Mandatory": false}}}.
    const auto settings = [](const char* version, const char* mandatory, const char* url = nullptr) {
        std::string text = std::string(R"({"Update": {"Android": {"Version": ")") + version + "\"";
        if (mandatory) text += std::string(R"(, "Mandatory": )") + mandatory;
        text += "}}";
        if (url) text += std::string(R"(, "StoreURLs": {"Android": ")") + url + "\"}";
        return text + "}";
    };
    const struct {
        const char* name;
        std::string settings;
        const char* installed;
        Kind kind;
        std::optional<std::string> url;
    } rows[] = {
        {"newer, skippable", settings("1.3.0", "false"), "1.2.9", Kind::Skippable, std::nullopt},
        {"newer, mandatory", settings("1.3.0", "true", "https://store.example/q"), "1.2.9", Kind::Mandatory,
         "https://store.example/q"},
        {"the address as written: the popup judges it", settings("1.3.0", "true", "http://store.example/q"),
         "1.2.9", Kind::Mandatory, "http://store.example/q"},
        {"equal", settings("1.2.9", "true"), "1.2.9", Kind::None, std::nullopt},
        {"1.2.10 is older than 1.3.0", settings("1.2.10", "true"), "1.3.0", Kind::None, std::nullopt},
        {"remote 1.3 against 1.2.9", settings("1.3", "false"), "1.2.9", Kind::Skippable, std::nullopt},
        {"a part that is no number", settings("1.3.x", "true"), "1.2.9", Kind::None, std::nullopt},
        {"without Mandatory", settings("9.0.0", nullptr), "1.2.9", Kind::None, std::nullopt},
        {"without Android", R"({"Update": {"iOS": {"Version": "9.0", "Mandatory": true}}})", "1.2.9",
         Kind::None, std::nullopt},
        {"without Update", R"({"StoreURLs": {}})", "1.2.9", Kind::None, std::nullopt},
        {"missing", "", "1.2.9", Kind::None, std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The parts are compared from the left, so 1.3 beats 1.2.9 at the second part although it
        // has fewer. Settings that are missing, incomplete or malformed give Kind::None, so they
        // cannot hold up a start.
        const auto check = LoadingManager::CheckUpdate(row.settings, row.installed, "Android");
        EXPECT_EQ(check.kind, row.kind);
        EXPECT_EQ(check.storeUrl, row.url);
    }
    // The log gathers over all rows, so it is searched once after the loop: bad settings are
    // ignored but still reported.
    EXPECT_TRUE(Logged("\"1.3.x\" or \"1.2.9\" is not dotted numbers"));
    EXPECT_TRUE(Logged("\"Settings\" \"Update\" \"Android\" is missing"));
}

TEST_F(StartupChoicesTest, TheMigrationCarriesTheOldDailyKeysOver) {
    // The date bounds the migration: on 10 April the key for 11 April is left out, while the
    // earlier days are carried over.
    engine::WallClock::Set(DateTime(2025, 4, 10, 12, 0, 0, DateTimeKind::Utc));
    auto keys = store->Device();
    keys.SetInt("2025-4-1-en", 1);
    keys.SetInt("2025-4-2-en-Unlocked", 1);
    keys.SetInt("2025-4-3-tr", 1);  // another language
    keys.SetInt("2025-4-en-5", 1);
    keys.SetInt("2025-4-11-en", 1);  // tomorrow
    LoadingManager::MigrationPlayerPrefs();
    // Days are grouped under year and two-digit month. Day 1 becomes 12 and day 2, with its
    // "-Unlocked" key, becomes 21: the day times ten, plus 2 or 1.
    EXPECT_EQ(framework::CacheSystem::GetJson<game::DailyChallengesPrefs>(),
              R"({"Items":{"202504":[12,21]}})");
    EXPECT_EQ(framework::CacheSystem::GetJson<game::DailyChallengeGiftsPrefs>(),
              R"({"Items":{"202504":[52]}})");
    EXPECT_TRUE(keys.HasKey("2025-4-1-en"));  // the old keys stay
}

TEST_F(StartupChoicesTest, TheMigrationDoesNothingOnceTheDailyRecordsExist) {
    engine::WallClock::Set(DateTime(2025, 4, 10, 12, 0, 0, DateTimeKind::Utc));
    store->Device().SetInt("2025-4-1-en", 1);
    // A daily record without items is enough to stop the migration, and no gifts record is written
    // either.
    framework::CacheSystem::Save<game::DailyChallengesPrefs>(R"({"Items":{}})");
    LoadingManager::MigrationPlayerPrefs();
    EXPECT_EQ(framework::CacheSystem::GetJson<game::DailyChallengesPrefs>(), R"({"Items":{}})");
    EXPECT_FALSE(framework::CacheSystem::HasData<game::DailyChallengeGiftsPrefs>());
}

}  // namespace
