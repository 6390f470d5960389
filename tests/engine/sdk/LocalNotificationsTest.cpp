/*
 * Tests local notifications against a wall clock and time zone the test controls, so due times do
 * not depend on the host. A test configures the system, obtains permission, schedules notes and
 * steps the engine until they fire. Delivery is seen through the Fired event, the Delivered list,
 * the badge and the command lines caught by a launcher. Schedule, permission, channels and
 * delivered notes are kept in a state file, which the tests with Restart rely on.
 */
#include <gtest/gtest.h>

#include "SdkFixture.h"
#include "engine/sdk/notifications/LocalNotifications.h"
#include "engine/util/LocalTimeZone.h"
#include "engine/util/WallClock.h"

namespace engine::sdk {
namespace {

// Stands in for the process launcher: it starts nothing, stores each argument list and reports
// success. The system owns the launcher, so the list lives in the fixture and is held by
// reference.
struct RecordingLauncher : device::IUrlLauncher {
    explicit RecordingLauncher(std::vector<std::vector<std::string>>& log) : launched(log) {}
    bool Launch(const std::vector<std::string>& argv) override {
        launched.push_back(argv);
        return true;
    }
    std::vector<std::vector<std::string>>& launched;
};

class LocalNotificationsTest : public testing::SdkFixture {
protected:
    void SetUp() override {
        SdkFixture::SetUp();
        // The offset is fixed because At builds local times; with it, 09:00 UTC is 12:00 local on
        // every host.
        LocalTimeZone::SetFixedOffset(TimeSpan::FromHours(3));
        WallClock::Set(DateTime(2025, 3, 5, 9, 0, 0, DateTimeKind::Utc));  // 12:00 local
        settings.notifications.desktop = false;
    }

    LocalNotifications& Notes() { return engine->GetSystem<LocalNotifications>(); }

    // Has to be called again after each Restart, so that the system gets the current settings and
    // the recording launcher once more.
    void Start() {
        Notes().Configure(settings);
        Notes().SetLauncher(std::make_unique<RecordingLauncher>(launched));
    }
    // The answer to a request comes with time, not inside the call, so a second is stepped before
    // the permission is checked.
    void Grant() {
        Notes().RequestPermission();
        engine->StepSeconds(1);
        ASSERT_EQ(Notes().Permission(), NotificationPermission::Granted);
    }
    // Builds a note for 5 March 2025, the day the clock is set to, in local time and on the
    // "daily" channel.
    static LocalNotification At(int id, std::string title, int hour, int minute) {
        return {id, std::move(title), "body of " + std::to_string(id),
                DateTime(2025, 3, 5, hour, minute, 0, DateTimeKind::Local), "daily"};
    }
    std::vector<int> Ids(const std::vector<LocalNotification>& list) {
        std::vector<int> ids;
        for (const auto& n : list) ids.push_back(n.id);
        return ids;
    }

    std::vector<std::vector<std::string>> launched;
};

TEST_F(LocalNotificationsTest, ScheduledOnesFireByTheWallClockAndTheSameIdReplaces) {
    Start();
    Grant();
    Notes().RegisterChannel({"daily", "Daily puzzle", "Reminders"});
    std::vector<int> fired;
    Notes().Fired.Subscribe([&](const LocalNotification& n) { fired.push_back(n.id); });
    Notes().Schedule(At(1, "Lives are full", 12, 1));
    Notes().Schedule(At(2, "-rf title", 12, 2));
    Notes().Schedule(At(1, "Lives are full again", 12, 3));  // replaces id 1
    EXPECT_EQ(Ids(Notes().Scheduled()), (std::vector<int>{1, 2}));

    engine->StepSeconds(90);  // 12:01:30
    EXPECT_TRUE(fired.empty()) << "id 1 moved to 12:03";
    // 150 seconds after 12:00:00 only the 12:02 note is due; the next minute brings 12:03:30 and
    // with it the moved id 1.
    engine->StepSeconds(60);  // 12:02:30
    EXPECT_EQ(fired, std::vector<int>{2});
    engine->StepSeconds(60);
    EXPECT_EQ(fired, (std::vector<int>{2, 1}));
    EXPECT_EQ(Notes().BadgeCount(), 2);
    // The notes fired in the order 2, 1, but the delivered list comes back in id order.
    EXPECT_EQ(Ids(Notes().Delivered()), (std::vector<int>{1, 2}));
    ASSERT_EQ(launched.size(), 2u);
    // The "--" ends option parsing, so a title that starts with a dash reaches notify-send as
    // plain text. Each text is an argument of its own, so spaces need no quoting.
    EXPECT_EQ(launched[0], (std::vector<std::string>{"notify-send", "--app-name=Quadrelle", "--", "-rf title",
                                                     "body of 2"}))
        << "a title is never read as an option";

    EXPECT_TRUE(Notes().Cancel(2)) << "a delivered one can be cancelled";
    EXPECT_FALSE(Notes().Cancel(2));
    Notes().Schedule(At(3, "later", 18, 0));
    EXPECT_TRUE(Notes().Cancel(3)) << "and a scheduled one";
    Notes().ClearBadge();
    EXPECT_EQ(Notes().BadgeCount(), 0);
    Notes().Schedule(At(4, "later", 18, 0));
    Notes().CancelAll();
    EXPECT_TRUE(Notes().Scheduled().empty());
    EXPECT_TRUE(Notes().Delivered().empty());
}

TEST_F(LocalNotificationsTest, ScheduleAndPermissionSurviveARestart) {
    Start();
    Grant();
    Notes().RegisterChannel({"daily", "Daily puzzle", "Reminders"});
    Notes().Schedule(At(7, "Daily puzzle", 20, 0));
    Notes().Schedule(At(8, "Lives", 21, 0));
    // A cancelled note must stay gone after the restart, so the reloaded schedule holds id 7
    // alone.
    Notes().Cancel(8);

    Restart();
    Start();
    EXPECT_EQ(Notes().Permission(), NotificationPermission::Granted) << "the answer is remembered";
    ASSERT_EQ(Notes().Scheduled().size(), 1u);
    const LocalNotification kept = Notes().Scheduled()[0];
    EXPECT_EQ(kept.id, 7);
    EXPECT_EQ(kept.title, "Daily puzzle");
    EXPECT_EQ(kept.fireTime, DateTime(2025, 3, 5, 20, 0, 0));
    // The kind is checked by itself, because the value compared above is built without one.
    EXPECT_EQ(kept.fireTime.Kind(), DateTimeKind::Local);
    ASSERT_EQ(Notes().Channels().size(), 1u);

    Restart();
    // The clock moves while the engine has not been started again with this schedule, so the 20:00
    // note is overdue by half an hour. It must be delivered on the first frame, not dropped.
    WallClock::Set(DateTime(2025, 3, 5, 17, 30, 0, DateTimeKind::Utc));  // 20:30 local: it fired while closed
    Start();
    engine->StepFrames(1);
    EXPECT_EQ(Ids(Notes().Delivered()), std::vector<int>{7});
}

TEST_F(LocalNotificationsTest, PermissionIsPolledAndADeniedOneSuppresses) {
    struct Row {
        const char* name;
        PermissionAnswer answer;
        NotificationPermission status;
        bool fires;
    };
    const Row rows[] = {
        {"granted", PermissionAnswer::Granted, NotificationPermission::Granted, true},
        {"denied", PermissionAnswer::Denied, NotificationPermission::Denied, false},
        {"never answered", PermissionAnswer::Pending, NotificationPermission::Pending, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Restart();
        // The permission answer survives a restart, so the state file is removed; otherwise the
        // "denied" row would begin as Granted instead of NotRequested.
        std::filesystem::remove(data->path / "sdk" / "notifications.json");
        settings.notifications.permission = row.answer;
        Start();
        EXPECT_EQ(Notes().Permission(), NotificationPermission::NotRequested);
        Notes().RequestPermission();
        EXPECT_EQ(Notes().Permission(), NotificationPermission::Pending);
        engine->StepFrames(1);
        EXPECT_EQ(Notes().Permission(), NotificationPermission::Pending) << "the answer takes a moment";
        engine->StepSeconds(1);
        EXPECT_EQ(Notes().Permission(), row.status);
        launched.clear();
        // The clock has already reached 12:00, so one frame is enough to fire the note if the
        // permission allows it.
        Notes().Schedule(At(1, "t", 12, 0));
        engine->StepFrames(1);
        EXPECT_EQ(Notes().Delivered().size(), row.fires ? 1u : 0u);
        EXPECT_EQ(launched.size(), row.fires ? 1u : 0u);
    }
}

TEST_F(LocalNotificationsTest, OpenedFromANotificationBySettingOrScript) {
    Start();
    Grant();
    Notes().Schedule(At(5, "Come back", 12, 0));
    engine->StepFrames(1);
    ASSERT_EQ(Notes().Delivered().size(), 1u);

    Restart();
    // The setting is read at start, and id 5 is looked up among the notes delivered before the
    // restart, which is where the title comes from.
    settings.notifications.openedFrom = 5;
    Start();
    ASSERT_TRUE(Notes().OpenedFrom().has_value());
    EXPECT_EQ(Notes().OpenedFrom()->title, "Come back");
    EXPECT_TRUE(Notes().Delivered().empty()) << "opening it takes it off the list";

    std::vector<int> opened;
    Notes().Opened.Subscribe([&](const LocalNotification& n) { opened.push_back(n.id); });
    // No note with id 9 was scheduled, yet Opened is raised with that id, inside the call and
    // without a step, and OpenedFrom now gives 9 instead of 5.
    Notes().SimulateOpen(9);
    EXPECT_EQ(opened, std::vector<int>{9});
    EXPECT_EQ(Notes().OpenedFrom()->id, 9);
}

TEST_F(LocalNotificationsTest, DamagedStateFileStartsEmpty) {
    // The text is valid JSON, but its entry lacks an id. The system must start with an empty
    // schedule and log an error rather than fail to start.
    WriteFile(data->path / "sdk" / "notifications.json", R"({"scheduled": [{"title": "no id"}]})");
    Start();
    EXPECT_TRUE(Notes().Scheduled().empty());
    EXPECT_TRUE(Logged(LogType::Error, "notifications"));
}

}  // namespace
}  // namespace engine::sdk
