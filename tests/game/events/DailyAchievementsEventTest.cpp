/*
 * Tests the daily achievements event from its schedule to the rewards it pays. Winning a level or
 * spending coins completes missions, claiming a mission adds points, and points reach progress
 * rewards and finally the chest, which are claimed in a step of their own. The event's state is
 * kept in a store, and several tests edit it, read it back or undo it to see that claims and saved
 * data agree. Time is set by hand relative to PeriodStart, because the number of open days depends
 * on it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/json/Value.h"
#include "engine/util/DateTime.h"
#include "engine/util/TimeSpan.h"
#include "game/events/daily/DailyAchievementsPointsReward.h"
#include "game/events/missions/BaseMission.h"
#include "game/level/LevelManager.h"
#include "game/player/UserMessages.h"
#include "game/rewards/Reward.h"
#include "tests/game/events/DailyAchievementsFixture.h"

namespace events_testing {
namespace {

using game::DailyAchievementsGameEvent;
using game::EventProgressState;

// Times in the tests are offsets from this moment, and the end dates among the broken definitions
// are measured from it too: 8 March is seven days later, 9 March eight.
const engine::DateTime PeriodStart(2026, 3, 1, 0, 0, 0, engine::DateTimeKind::Utc);

class DailyAchievementsEventTest : public DailyAchievementsFixture {
protected:
    // The page steps in layer 0, where both the day's automatic page and a level's page go.
    static int PageSteps() {
        int pages = 0;
        // The layer is a list of general commands, so the cast picks out the page steps; each
        // match adds one.
        for (const auto& command : Layer0()) pages += dynamic_cast<game::GameEventQueueCommand*>(command.get()) != nullptr;
        return pages;
    }
};

// The day count behaves like the elapsed days rounded up: 1 second gives 1 and 86401 seconds give
// 2, while the exact start gives 0. Five milliseconds past 24 hours are about 1.00000006 days,
// which single precision rounds to 1, so the second day is not open yet.
TEST_F(DailyAchievementsEventTest, DaysOpenInWindowsOf24HoursFromTheStart) {
    auto daily = Start();
    ASSERT_NE(daily, nullptr);
    struct Case {
        const char* what;
        engine::TimeSpan since;
        int days;
    };
    const std::vector<Case> cases = {
        {"the exact start", engine::TimeSpan::FromSeconds(0), 0},
        {"a second after the start", engine::TimeSpan::FromSeconds(1), 1},
        {"5 ms after 24 hours, lost in single precision", engine::TimeSpan::FromMilliseconds(86400000 + 5), 1},
        {"a second after 24 hours", engine::TimeSpan::FromSeconds(86401), 2},
        {"the last day", engine::TimeSpan::FromSeconds(6 * 86400 + 1), 7},
    };
    for (const Case& c : cases) {
        SetNow(PeriodStart + c.since);
        EXPECT_EQ(daily->GetActiveDaysCount(), c.days) << c.what;
        // Day indexes start at 0, so a count of 2 opens indexes 0 and 1 and leaves 2 shut. With a
        // count of 0 there is no last open day to ask about.
        if (c.days > 0) {
            EXPECT_TRUE(daily->IsDayOpen(c.days - 1)) << c.what;
        }
        EXPECT_FALSE(daily->IsDayOpen(c.days)) << c.what;
    }
}

TEST_F(DailyAchievementsEventTest, AClaimGrantsTheMissionThenItsContinuationTheReachedProgressRewards) {
    // Fifty hours are two full windows and two hours, so index 2 is the newest open day.
    SetNow(PeriodStart + engine::TimeSpan::FromHours(50));  // day 3
    auto daily = Start();
    ASSERT_NE(daily, nullptr);
    const int before = Coins();
    WinLevel();
    ASSERT_TRUE(daily->GetChunkOfMissions(2)[0]->IsCompleted());

    // The mission index comes first and the day index second, both from 0.
    ASSERT_TRUE(daily->ClaimMission(0, 2));
    EXPECT_EQ(CountLogged("Claiming mission rewards Mission: 0, Day: 2"), 1);
    EXPECT_EQ(Coins(), before + 5);
    // In the marks checked next, -1 is a reward not reached, 0 one reached but unclaimed and 1 one
    // claimed.
    EXPECT_EQ(daily->TypedData()->GetPoints(), 40);
    // 40 points cross 10 and 30 at once.
    EXPECT_EQ(daily->TypedData()->ProgressRewards(), (std::vector<int>{0, 0, -1}));
    EXPECT_EQ(summary->Title(), "You Win!");
    // The place holds day and mission counted from 1, so day index 2 and mission index 0 give 3_1.
    // It appears twice because the mission grants two rewards, the coins and the points.
    EXPECT_EQ(Places(summary->Rewards()), (std::vector<std::string>{"3_1", "3_1"}));
    EXPECT_TRUE(daily->GetChunkOfMissions(2)[0]->IsClaimed());

    // Progress rewards wait until the mission's popup is collected: up to here the marks are 0 and
    // only the mission's 5 coins have arrived.
    Collect();
    // The continuation's own popup: the two reached rewards in index order.
    ASSERT_EQ(Places(summary->Rewards()), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(summary->Rewards()[0]->Amount, 1);
    EXPECT_EQ(summary->Rewards()[1]->Amount, 2);
    EXPECT_EQ(daily->TypedData()->ProgressRewards(), (std::vector<int>{1, 1, -1}));
    EXPECT_EQ(Coins(), before + 5 + 1 + 2);
    EXPECT_EQ(CountAnalytics("reward_claimed"), 2);

    // Nothing new: no popup, nothing granted.
    const auto shown = summary->Rewards();
    // Both reached marks are already 1 and the third is still -1, so this call has nothing to pay.
    daily->ClaimProgressRewards();
    EXPECT_EQ(summary->Rewards(), shown);
    EXPECT_EQ(Coins(), before + 8);
}

TEST_F(DailyAchievementsEventTest, PointsPastMaxGrantEveryRewardInOrderAndTheChestLast) {
    auto daily = Start();
    ASSERT_NE(daily, nullptr);
    // The second argument is the amount to add, not the new total. Adding 100 to 0 reaches the
    // maximum, which wins the chest along with the three progress rewards.
    daily->SetPoints(daily->TypedData()->GetPoints(), 100);
    // The chest keeps separate flags for won and collected. Winning it does not make the event
    // claimed; that takes the claim below.
    EXPECT_TRUE(daily->TypedData()->GetChestRewardsWin());
    EXPECT_FALSE(daily->TypedData()->IsClaimed());
    EXPECT_TRUE(daily->AreThereUnclaimedRewardsOnProgress());

    daily->ClaimProgressRewards();
    // The chest takes the place after the last progress reward, here 4.
    ASSERT_EQ(Places(summary->Rewards()), (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(summary->Rewards().back()->Amount, 50);
    EXPECT_TRUE(daily->TypedData()->GetChestRewardsCollected());
    EXPECT_TRUE(daily->TypedData()->IsClaimed());
    EXPECT_FALSE(daily->AreThereUnclaimedRewardsOnProgress());
    // A repeated claim finds the marks and the chest flag set and returns nothing, so no reward is
    // paid twice.
    EXPECT_TRUE(daily->ClaimAndUpdateRemainingRewards().empty());
}

TEST_F(DailyAchievementsEventTest, WithoutProgressRewardsOnlyTheChestIsClaimed) {
    auto daily = Start({DailyDef("E", DailyData(Days(), "[]"))});
    ASSERT_NE(daily, nullptr);
    EXPECT_TRUE(daily->TypedData()->ProgressRewards().empty());
    // Thirty points are below the maximum and there are no progress rewards, so nothing is owed
    // yet.
    daily->SetPoints(0, 30);
    EXPECT_TRUE(daily->ClaimAndUpdateRemainingRewards().empty());
    // 30 + 70 = 100 reaches the maximum and wins the chest.
    daily->SetPoints(30, 70);
    const auto rewards = daily->ClaimAndUpdateRemainingRewards();
    ASSERT_EQ(rewards.size(), 1u);
    // With no progress rewards ahead of it, the chest is counted from 1.
    EXPECT_EQ(rewards[0]->Place, "1");
}

TEST_F(DailyAchievementsEventTest, PointsGoToTheNamedOrFirstDailyEventAndAMissingOneTakesNone) {
    auto first = Start({DailyDef("E"), DailyDef("F")});
    auto second = Daily("F");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    const auto points = [](const std::string& json) {
        return game::Reward::JsonFamily().Read(engine::json::Value::parse(json));
    };
    struct Case {
        const char* reward;
        int first, second;
    };
    // The rows run on the same two events, so the expected points add up: 7 go to E, which is
    // first, then 5 to F by name, and the unknown name changes neither.
    const std::vector<Case> cases = {
        {R"({"type": 13, "A": 7})", 7, 0},
        {R"({"type": 13, "A": 5, "E": "F"})", 7, 5},
        {R"({"type": 13, "A": 9, "E": "nobody"})", 7, 5},
    };
    for (const Case& c : cases) {
        std::shared_ptr<game::Reward> reward = points(c.reward);
        ASSERT_NE(dynamic_cast<game::DailyAchievementsPointsReward*>(reward.get()), nullptr) << c.reward;
        int executed = 0;
        reward->Executed.Subscribe([&](game::Reward&) { ++executed; });
        reward->Execute(false);
        // Executed fires even when no event takes the points, so whoever waits for the reward is
        // still told.
        EXPECT_EQ(executed, 1) << c.reward;
        EXPECT_EQ(first->TypedData()->GetPoints(), c.first) << c.reward;
        EXPECT_EQ(second->TypedData()->GetPoints(), c.second) << c.reward;
    }
    EXPECT_EQ(CountLogged("no daily event \"nobody\""), 1);
    // A removed event is never credited.
    manager->RemoveEvent("E");
    // The test's own pointer keeps the removed event alive, so its points can still be read and
    // must stay at 7.
    points(R"({"type": 13, "A": 4, "E": "E"})")->Execute(false);
    EXPECT_EQ(first->TypedData()->GetPoints(), 7);
}

TEST_F(DailyAchievementsEventTest, CompletionsInALevelQueueOnePageUntilItOpened) {
    auto daily = Start();  // day 5
    ASSERT_NE(daily, nullptr);
    // The start may already have queued the day's automatic page, so later counts are compared
    // with this one.
    const int atStart = PageSteps();

    // Outside levels nothing queues.
    WinLevel();
    EXPECT_TRUE(daily->GetChunkOfMissions(0)[0]->IsCompleted());
    EXPECT_EQ(PageSteps(), atStart);

    // Five open days complete at once: one page.
    daily->OnLevelCreated({});
    // Spending 30 coins completes the second mission of the open days. The first was completed
    // before the level began, so day index 4 now has two to claim.
    framework::SubscriberService::Publish(game::UserCoinSubscriberMessage{-30});
    Frames(2);
    EXPECT_EQ(daily->ClaimableMissionAmountOnDay(4), 2);
    EXPECT_EQ(PageSteps(), atStart + 1);
    // The event remembers that its page is waiting, and SetQueueEmpty below clears that once the
    // page has opened.
    EXPECT_FALSE(daily->IsQueueEmpty());

    daily->SetQueueEmpty();  // the page opened
    // The end of a level takes effect late, so what completes in that same frame still counts as
    // inside the level.
    daily->OnLevelSucceded();
    EXPECT_TRUE(daily->IsInLevel());  // until a frame has passed
    Frames(2);
    EXPECT_FALSE(daily->IsInLevel());
}

TEST_F(DailyAchievementsEventTest, ALaterDaysMissionCountsAtOnceAndIsClaimableWhenItsDayOpens) {
    // Thirty hours fall in the second window, so only day indexes 0 and 1 are open.
    SetNow(PeriodStart + engine::TimeSpan::FromHours(30));  // day 2
    Schedule({DailyDef()});
    Initialize();
    auto daily = Daily();
    ASSERT_NE(daily, nullptr);
    auto listener = std::make_shared<DailyListener>();
    // Subscribed before the win, so the listener hears about every completion.
    daily->Subscribe(listener);
    daily->OnLevelCreated({});
    const int pages = PageSteps();
    const int steps = CountAnalytics("step_completed");

    WinLevel();  // completes mission 1 of all seven days
    Frames(2);
    // Days that have not opened make progress too, so the win reports one completion for each of
    // the seven days.
    EXPECT_EQ(listener->received, 7);
    EXPECT_EQ(CountAnalytics("step_completed"), steps + 7);
    // Only an open day's mission queued the page.
    EXPECT_EQ(PageSteps(), pages + 1);
    // This count ignores whether the day is open. ClaimMission does check it, which is why the
    // next call is refused and leaves the mission unclaimed.
    EXPECT_EQ(daily->ClaimableMissionAmountOnDay(4), 1);
    EXPECT_FALSE(daily->ClaimMission(0, 4));
    EXPECT_FALSE(daily->GetChunkOfMissions(4)[0]->IsClaimed());

    ASSERT_TRUE(daily->ClaimMission(0, 0));
    ASSERT_TRUE(daily->ClaimMission(0, 1));
    // Five completed missions remain on later days, yet this query looks at open days alone and
    // finds none.
    EXPECT_FALSE(daily->HasAnyClaimableMission());
    // 4 x 24 + 1 = 97 hours is one hour into the fifth window, which opens day index 4.
    SetNow(PeriodStart + engine::TimeSpan::FromHours(4 * 24 + 1));  // day 5
    EXPECT_TRUE(daily->HasAnyClaimableMission());
    EXPECT_TRUE(daily->ClaimMission(0, 4));
}

TEST_F(DailyAchievementsEventTest, ClaimableCountsPerDay) {
    SetNow(PeriodStart + engine::TimeSpan::FromHours(30));
    auto daily = Start();
    ASSERT_NE(daily, nullptr);
    EXPECT_EQ(daily->ClaimableMissionAmountOnDay(0), 0);
    WinLevel();
    framework::SubscriberService::Publish(game::UserCoinSubscriberMessage{-30});
    Frames(2);
    EXPECT_EQ(daily->ClaimableMissionAmountOnDay(0), 2);
    ASSERT_TRUE(daily->ClaimMission(0, 0));
    EXPECT_EQ(daily->ClaimableMissionAmountOnDay(0), 1);
    ASSERT_TRUE(daily->ClaimMission(1, 0));
    // Once the whole day is claimed the count becomes a special value and not 0, because 0 already
    // means that nothing is claimable yet, as at the start of this test. A day index beyond the
    // week gives the same value.
    EXPECT_EQ(daily->ClaimableMissionAmountOnDay(0), DailyAchievementsGameEvent::ALL_MISSIONS_CLAIMED);
    EXPECT_EQ(daily->ClaimableMissionAmountOnDay(9), DailyAchievementsGameEvent::ALL_MISSIONS_CLAIMED);
    // The total covers closed days as well: seven days of 40 make 280, though only two are open.
    EXPECT_EQ(daily->TotalCollectableToken(), 7 * 40);
    EXPECT_EQ(daily->GetTotalDayToken(3), 40);
}

TEST_F(DailyAchievementsEventTest, AClaimWhoseGrantFailsIsRolledBackAndStaysClaimable) {
    auto daily = Start();
    ASSERT_NE(daily, nullptr);
    WinLevel();
    // The record is kept so that it can be put back and the same claim tried again.
    const auto record = users->user;
    users->user.reset();  // the coins cannot be saved

    EXPECT_FALSE(daily->ClaimMission(0, 0));
    EXPECT_EQ(CountLogged("it stays claimable"), 1);
    // The claim has to go back as a whole: the claimed flag, the 40 points and the marks those
    // points would have reached.
    EXPECT_FALSE(daily->GetChunkOfMissions(0)[0]->IsClaimed());
    EXPECT_EQ(daily->TypedData()->GetPoints(), 0);
    EXPECT_EQ(daily->TypedData()->ProgressRewards(), (std::vector<int>{-1, -1, -1}));
    // The stored state agrees after a restart would read it.
    const auto stored = Stored();
    ASSERT_TRUE(stored.has_value());
    // Ps holds the saved points; a state without the key counts as 0.
    EXPECT_EQ(stored->GetInt("Ps").value_or(0), 0);

    users->user = record;
    // A failed claim leaves nothing behind that blocks a second try, and the points are added
    // once.
    EXPECT_TRUE(daily->ClaimMission(0, 0));
    EXPECT_EQ(daily->TypedData()->GetPoints(), 40);
}

TEST_F(DailyAchievementsEventTest, BrokenDefinitionsAreRejectedWithTheirRuleWhileOthersRun) {
    const std::string oneMissionDay =
        Day(R"([{"type": 0, "Co": 1}])", R"([[{"type": 0, "A": 10}]])");
    // One day with a single mission is followed by six standard days of two, so the number of days
    // is right and only the mission counts differ.
    std::string unequal = "[" + oneMissionDay;
    for (int d = 1; d < 7; ++d) unequal += ", " + StandardDay();
    unequal += "]";
    // Puts the given day first and fills the week with standard days, so a case breaks the one
    // rule it names.
    const auto withDay = [](const std::string& day) {
        std::string days = "[" + day;
        for (int d = 1; d < 7; ++d) days += ", " + StandardDay();
        return days + "]";
    };
    // The rule is a piece of the log message expected for the case, which shows that the
    // definition failed for the intended reason.
    struct Case {
        const char* what;
        std::string data;
        std::string end;
        const char* rule;
    };
    const std::string week = "2026-03-08T00:00:00Z";
    const std::vector<Case> cases = {
        {"six days", DailyData(Days(6)), week, "6 days, not 7"},
        {"unequal days", DailyData(unequal), week, "another number of missions"},
        {"an unreadable mission", DailyData(withDay(Day(R"([{"type": 0, "Co": "many"}, {"type": 3}])",
                                                         R"([[{"type": 0}], [{"type": 0}]])"))),
         week, "cannot be read"},
        {"fewer reward lists", DailyData(withDay(Day(R"([{"type": 0}, {"type": 3}])", R"([[{"type": 0}]])"))), week,
         "fewer reward lists"},
        {"no reward", DailyData(withDay(Day(R"([{"type": 0}, {"type": 3}])", R"([[], [{"type": 0}]])"))), week,
         "one or two rewards"},
        {"three rewards",
         DailyData(withDay(Day(R"([{"type": 0}, {"type": 3}])",
                                R"([[{"type": 0}, {"type": 0}, {"type": 0}], [{"type": 0}]])"))),
         week, "one or two rewards"},
        {"eight days long", DailyData(), "2026-03-09T00:00:00Z", "lasts 8 days"},
        {"counts out of order", DailyData(Days(), R"([{"Rw": {"type": 0}, "Co": 30}, {"Rw": {"type": 0}, "Co": 10}])"),
         week, "not above the one before"},
        {"a zero count", DailyData(Days(), R"([{"Rw": {"type": 0}, "Co": 0}])"), week, "not positive"},
        {"a count at Max", DailyData(Days(), R"([{"Rw": {"type": 0}, "Co": 100}])"), week, "not below \"Max\""},
        {"no Max", DailyData(Days(), "[]", 0), week, "\"Max\" is below 1"},
    };
    for (const Case& c : cases) {
        // Events and saved state of the previous case must be gone, and the log is emptied next,
        // so that each rule is counted for its own case.
        FreshStart();
        logs.clear();
        Definition broken = DailyDef("B", c.data);
        broken.end = c.end;
        // A sound event is scheduled beside the broken one, to show that a rejection stops only
        // the event it concerns.
        Start({broken, DailyDef("G")});
        EXPECT_EQ(Daily("B"), nullptr) << c.what;
        EXPECT_NE(Daily("G"), nullptr) << c.what;
        EXPECT_EQ(CountLogged(c.rule), 1) << c.what;
        EXPECT_TRUE(Stored("B").has_value()) << c.what << ": the saved state stays";
    }
}

TEST_F(DailyAchievementsEventTest, SavedListsOfAnotherLengthArePaddedOrCut) {
    // Scheduling creates the saved state, which is then edited before Initialize loads it; after
    // loading, the change would come too late.
    Schedule({DailyDef()});
    auto stored = Stored();
    ASSERT_TRUE(stored.has_value());
    framework::JsonEditableData state(stored->JSON());
    // Three missions stand against the expected 7 x 2 = 14. Only the first has progress, which
    // tells kept entries from padded ones.
    auto three = std::make_shared<framework::JsonDataList>();
    for (int i = 0; i < 3; ++i) {
        framework::JsonEditableData entry = game::BaseMission::GetDefaultData();
        if (i == 0) entry.AddNumber(game::ShortKeysManager::ToShort("Progress"), static_cast<std::int32_t>(1));
        three->push_back(entry);
    }
    state.AddObjectList(game::ShortKeysManager::ToShort("Missions"), three);
    // Five marks for three rewards: the first three are kept and the last two dropped, including a
    // claimed one.
    state.AddNumberList("PRws", std::make_shared<framework::JsonInt32List>(std::vector<std::int32_t>{1, 0, -1, 0, 1}));
    Store("E", state.JSON());

    Initialize();
    auto daily = Daily();
    ASSERT_NE(daily, nullptr);
    EXPECT_EQ(daily->TypedData()->Missions().size(), 14u);
    EXPECT_TRUE(daily->GetChunkOfMissions(0)[0]->IsCompleted());  // the saved progress is kept
    EXPECT_EQ(daily->GetChunkOfMissions(6).size(), 2u);
    EXPECT_EQ(CountLogged("3 saved missions for 14"), 1);
    EXPECT_EQ(CountLogged("5 saved progress rewards for 3"), 1);
    // The extra won state is gone, the claimed first one is kept.
    EXPECT_EQ(daily->TypedData()->ProgressRewards(), (std::vector<int>{1, 0, -1}));
    // Thirty points reach the first two rewards. The first is already marked claimed, so the
    // second alone is owed.
    daily->SetPoints(0, 30);
    const auto owed = daily->ClaimAndUpdateRemainingRewards();
    ASSERT_EQ(owed.size(), 1u);
    EXPECT_EQ(owed[0]->Place, "2");
}

}  // namespace
}  // namespace events_testing

namespace events_testing {
namespace {

TEST_F(DailyAchievementsEventTest, PointsFlyToTheDailyEventsMenuButtonAndWithoutItToTheBaseEnd) {
    place->Transform().SetPosition({321, 654, 0});
    auto daily = Start();
    ASSERT_NE(daily, nullptr);
    game::EventButton* button = MenuButton();
    ASSERT_NE(button, nullptr);
    const engine::Vector3 expected = button->GetGameObject().Transform().Position();
    // Without the event the end position is the zero vector, so the button must stand elsewhere
    // for the two outcomes to differ.
    ASSERT_NE(expected, engine::Vector3{});
    auto points = game::Reward::JsonFamily().Read(engine::json::Value::parse(R"({"type": 13, "A": 3})"));
    ASSERT_NE(points, nullptr);
    EXPECT_EQ(points->GetEndPosition(), expected);
    // Name and end position are looked up when asked for, so this same reward answers differently
    // once the event is removed.
    EXPECT_EQ(points->GetName(), "dailyachievements");

    manager->RemoveEvent("E");
    Frame();
    EXPECT_EQ(points->GetEndPosition(), engine::Vector3{});
    EXPECT_EQ(points->GetName(), "dailyachievementspointsreward");
}

TEST_F(DailyAchievementsEventTest, ProgressMarksJoinAnOuterClaimAndGoBackWithIt) {
    auto daily = Start();
    ASSERT_NE(daily, nullptr);
    // 35 points pass 10 and 30, which leaves two rewards to claim. This happens before the outer
    // transaction opens, so it is not undone with it.
    daily->SetPoints(0, 35);
    {
        // The block ends without a commit, so the marks written by the claim inside it are dropped
        // as well.
        engine::KeyValueStore::Transaction outer(*game::DeviceStore::Shared());
        EXPECT_EQ(daily->ClaimAndUpdateRemainingRewards().size(), 2u);
        // Abandoned: the claim around it broke off.
    }
    // Cached state is cleared so that Stored reads what the device store really holds.
    game::GameEventDataManager::Clear();
    framework::CacheSystem::Reset();
    const auto stored = Stored();
    ASSERT_TRUE(stored.has_value());
    // The first two marks are back at 0, reached but unclaimed, so those rewards can be claimed
    // again.
    EXPECT_EQ(stored->GetIntList("PRws").value_or(std::vector<int>{}), (std::vector<int>{0, 0, -1}));
}

}  // namespace
}  // namespace events_testing
