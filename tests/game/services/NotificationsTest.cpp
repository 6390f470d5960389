/*
 * Tests how the notification manager schedules daily reminders and the full-lives notice, and how
 * it clears them. The fixture pins the clock and supplies texts by key, and a test then sets the
 * player's level, setting or language, calls the manager and reads the result back from
 * LocalNotifications, the device store and the log. These are shared within a test, so the table
 * tests cancel what an earlier row scheduled before they run the next one.
 */
#include <gtest/gtest.h>

#include "ServicesFixture.h"
#include "engine/i18n/Localization.h"
#include "engine/sdk/notifications/LocalNotifications.h"
#include "framework/json/DateTimeParser.h"
#include "framework/serialization/IDataStorage.h"
#include "game/services/notifications/NotificationManager.h"

namespace game::testing {
namespace {

using engine::DateTime;
using engine::sdk::LocalNotification;

class NotificationsTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        // The clock is set before the manager exists, so the expected times can be worked out from
        // 09:30 UTC.
        engine::WallClock::Set(DateTime(2025, 3, 5, 9, 30, 0, engine::DateTimeKind::Utc));
        // Keys join a language and a kind of text, as in "en-daily". Turkish has daily texts but
        // no life texts and Spanish has neither, which gives the tests their cases of missing
        // texts.
        Context().notificationTexts = [](const std::string& key) -> std::optional<std::vector<std::string>> {
            if (key == "en-daily") return std::vector<std::string>{"Daily puzzle", "A new puzzle waits"};
            if (key == "en-life") return std::vector<std::string>{"Lives are full", "Come back and play"};
            if (key == "tr-daily")
                return std::vector<std::string>{"Günlük bulmaca", "Yeni bulmaca seni bekliyor"};
            return std::nullopt;
        };
        manager = engine::GameObject::Create("NotificationManager")->AddComponent<NotificationManager>();
    }

    engine::sdk::LocalNotifications& Local() { return engine->GetSystem<engine::sdk::LocalNotifications>(); }
    std::vector<int> ScheduledIds() {
        std::vector<int> ids;
        for (const auto& n : Local().Scheduled()) ids.push_back(n.id);
        return ids;
    }
    // Gives a copy, or nothing when the id is not scheduled. Several tests read the result without
    // asking whether it holds a value, so check the ids first where that is in doubt.
    std::optional<LocalNotification> Scheduled(int id) {
        for (const auto& n : Local().Scheduled()) {
            if (n.id == id) return n;
        }
        return std::nullopt;
    }
    std::string StoredTime() {
        // "?" stands for a key that was not written. It keeps that case apart from "", which is
        // what the manager leaves after it has cleared the time.
        return Context().DeviceStore().Read<std::string>(NotificationManager::TimeKey, "?");
    }

    NotificationManager* manager = nullptr;
};

TEST_F(NotificationsTest, DailyRemindersFollowTheUnlockLevelAndTheLanguage) {
    struct Row {
        const char* name;
        int level;
        const char* language;
        std::vector<int> ids;
        const char* title;
    };
    // Level 14 schedules nothing and level 15 does, so the unlock level itself is included. The
    // Spanish row is high enough in level and fails on its texts alone.
    const Row rows[] = {
        {"below daily_unlock_level", 14, "en", {}, nullptr},
        {"at daily_unlock_level", 15, "en", {0, 1, 2}, "Daily puzzle"},
        {"Turkish texts", 20, "tr", {0, 1, 2}, "Günlük bulmaca"},
        {"a language without texts", 20, "es", {}, nullptr},
    };
    for (const Row& row : rows) {
        // Without this the reminders of the row before would still be listed, and a row that
        // expects none would fail.
        Local().CancelAll();
        player.level = row.level;
        engine->GetSystem<engine::i18n::Localization>().SetLanguage(row.language);
        manager->SetNotifications();
        ASSERT_EQ(ScheduledIds(), row.ids) << row.name;
        for (int id : row.ids) {
            const auto n = Scheduled(id);
            EXPECT_EQ(n->title, row.title) << row.name;
            EXPECT_EQ(n->channelId, "default");
            // Each id fires id + 1 days from now at the same time of day: id 0 on 6 March at 09:30
            // and id 2 on 8 March at 09:30.
            EXPECT_EQ(n->fireTime, engine::WallClock::Now().AddDays(id + 1)) << row.name << ", id " << id;
        }
    }
    EXPECT_TRUE(Logged(engine::LogType::Warning, "no texts for \"es-daily\""));
}

TEST_F(NotificationsTest, FullLivesTwiceTenMinutesApartQueueBehindEachOther) {
    manager->SetFullLivesNotification();
    const DateTime first = Scheduled(NotificationManager::FullLivesId)->fireTime;
    // 1800 seconds after 09:30 is 10:00, the time stored as text in the next check.
    EXPECT_EQ(first, engine::WallClock::Now().AddSeconds(1800));
    EXPECT_EQ(StoredTime(), "2025-03-05T10:00:00Z") << "the date text, in UTC";

    StepSeconds(600);
    manager->SetFullLivesNotification();
    // The second call comes at 09:40, while 10:00 is still ahead. It counts its 1800 seconds from
    // that stored time and gives 10:30, where counting from the present would give 10:10.
    EXPECT_EQ(Scheduled(NotificationManager::FullLivesId)->fireTime, first.AddSeconds(1800));
}

TEST_F(NotificationsTest, AnUnreadableStoredTimeCountsAsNone) {
    Context().DeviceStore().Write(NotificationManager::TimeKey, std::string("soon"));
    manager->SetFullLivesNotification();
    // The text "soon" cannot be read as a date, so the time is counted from now, as on a first
    // call, and the call does not fail.
    EXPECT_EQ(Scheduled(NotificationManager::FullLivesId)->fireTime,
              engine::WallClock::Now().AddSeconds(1800));
    EXPECT_TRUE(Logged(engine::LogType::Warning, "does not hold a date"));
}

TEST_F(NotificationsTest, ALanguageWithoutLifeTextsSchedulesNothing) {
    engine->GetSystem<engine::i18n::Localization>().SetLanguage("tr");
    manager->SetFullLivesNotification();
    EXPECT_TRUE(ScheduledIds().empty());
    EXPECT_EQ(StoredTime(), "?") << "nothing stored either";
    EXPECT_TRUE(Logged(engine::LogType::Warning, "no texts for \"tr-life\""));
}

TEST_F(NotificationsTest, TurningThemOffCancelsAllFourAndEmptiesTheStoredTime) {
    player.level = 20;
    manager->SetNotifications();
    manager->SetFullLivesNotification();
    // Ids 0 to 2 are the daily reminders and 4 is the full-lives notice. The comparison includes
    // their order.
    ASSERT_EQ(ScheduledIds(), (std::vector<int>{0, 1, 2, 4}));
    player.notification = false;
    manager->CheckNotifications();
    EXPECT_TRUE(ScheduledIds().empty());
    // The key is emptied and not removed: a removed key would read back as "?".
    EXPECT_EQ(StoredTime(), "");
}

TEST_F(NotificationsTest, ThePermissionAnswerOnlyEverTurnsTheSettingOff) {
    struct Row {
        const char* name;
        engine::sdk::PermissionAnswer answer;
        bool settingBefore, settingAfter;
        int saves;
        std::vector<int> ids;
    };
    // A granted permission leaves a setting that is off as it was, so the player's own choice
    // stands. Just the denied row changes the setting, and it is the one row that expects a save.
    const Row rows[] = {
        {"granted keeps on", engine::sdk::PermissionAnswer::Granted, true, true, 0, {0, 1, 2}},
        {"granted keeps off", engine::sdk::PermissionAnswer::Granted, false, false, 0, {}},
        {"denied turns off", engine::sdk::PermissionAnswer::Denied, true, false, 1, {}},
    };
    player.level = 20;
    for (const Row& row : rows) {
        // The file is deleted before Reconfigure, so that a row does not start with what the
        // previous one left on disk and meets its own permission answer.
        std::filesystem::remove(data->path / "sdk" / "notifications.json");
        sdk.notifications.permission = row.answer;
        Reconfigure();
        Local().CancelAll();
        player.notification = row.settingBefore;
        player.saves = 0;
        manager->StartNotificationServices(true);
        // A second of frames runs before the checks, so an answer that is handled on a later frame
        // is still seen.
        StepSeconds(1.0);
        EXPECT_EQ(player.notification, row.settingAfter) << row.name;
        EXPECT_EQ(player.saves, row.saves) << row.name;
        EXPECT_EQ(ScheduledIds(), row.ids) << row.name;
    }
    // The services were started once per row, yet a single channel is listed at the end.
    ASSERT_EQ(Local().Channels().size(), 1u);
    EXPECT_EQ(Local().Channels()[0].name, "Notifications");
}

TEST_F(NotificationsTest, OpeningTheGameFromANotificationIsReported) {
    manager->StartNotificationServices(true);
    Local().SimulateOpen(1);
    bool reported = false;
    // Other events may be recorded as well, so the whole list is searched and neither its length
    // nor its order matters.
    for (const auto& call : Calls("product_analytics", "ReportEvent"))
        reported = reported || call["request"]["name"] == "game_opened_via_notification";
    EXPECT_TRUE(reported);
    EXPECT_TRUE(Calls("messaging", "Start").empty()) << "push handlers start only from the settings";
}

}  // namespace
}  // namespace game::testing
