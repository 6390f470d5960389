/*
 * Checks when the four event badges show, and how the rules behind them live. A badge asks the
 * factory for its rule, a BadgeCommand; badges of the same kind share one rule, which reads its
 * event from the EventManager, listens for that event's messages and decides visibility through
 * Predicate. The tests feed event states as JSON, build badges before or after the manager is
 * initialised, then win levels, claim rewards or destroy objects. Frames must run in between,
 * because claims and destruction take effect only on a later frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/util/TimeSpan.h"
#include "tests/game/badges/BadgesFixture.h"

namespace badges_testing {
namespace {

using game::CurrencyChallengeBadge;
using game::CurrencyChallengeBadgeCommand;
using game::DailyAchievementBadge;
using game::DailyAchievementBadgeCommand;
using game::LevelStreakBadge;
using game::LevelStreakBadgeCommand;
using game::WordPointBadge;
using game::WordPointBadgeCommand;

const engine::DateTime PeriodStart(2026, 3, 1, 0, 0, 0, engine::DateTimeKind::Utc);

class BadgeCommandTest : public BadgesFixture {};

struct StateCase {
    const char* what;
    std::string state;
    bool shows;
};

TEST_F(BadgeCommandTest, TheCurrencyBadgeShowsAWonUnclaimedMissionWithOrWithoutThePass) {
    // Going by the cases, Rw is -1 for a mission not won, 0 for one won but unclaimed and 1 for
    // one claimed. The first case has Pr 100 of the 100 coins the fixture asks for, while "nothing
    // won" stops at 10.
    const std::vector<StateCase> cases = {
        {"won, no pass", R"({"Progress": 0, "Ms": [{"Pr": 100, "Rw": 0}, {"Pr": 0, "Rw": -1}, {"Pr": 0, "Rw": -1}]})", true},
        {"won, pass", R"({"Progress": 0, "VIP": true, "Ms": [{"Pr": 100, "Rw": -1}, {"Pr": 100, "Rw": 0}, {"Pr": 0, "Rw": -1}]})", true},
        {"won and claimed", R"({"Progress": 1, "VIP": true, "Ms": [{"Pr": 100, "Rw": 1}, {"Pr": 10, "Rw": -1}, {"Pr": 0, "Rw": -1}]})", false},
        {"nothing won", R"({"Progress": 0, "Ms": [{"Pr": 10, "Rw": -1}, {"Pr": 0, "Rw": -1}, {"Pr": 0, "Rw": -1}]})", false},
        {"no mission list", R"({"Progress": 0})", false},
    };
    for (const StateCase& c : cases) {
        // The cases share the event name "C" and one kind of rule, so the event and the rule of
        // the case before must go first.
        Fresh();
        Start({Currency(c.state)});
        // Without this guard the cases that expect a hidden badge would also pass when no event
        // had been created at all.
        ASSERT_NE(Event<game::CurrencyChallengeBoardGameEvent>("C"), nullptr) << c.what;
        auto built = AddBadge<CurrencyChallengeBadge>();
        EXPECT_EQ(built->badge->Visibility(), c.shows) << c.what;
        EXPECT_EQ(built->transition->Visible(), c.shows) << c.what;
        EXPECT_EQ(built->shows, c.shows ? 1 : 0) << c.what;
        // The counters are fed through a raw pointer to built, so the badge is destroyed, and the
        // frame run, while built is still in scope.
        Drop(built->holder);
        Frame();
    }
}

TEST_F(BadgeCommandTest, TheStreakAndWordPointBadgesShowAStepWonAndNotClaimed) {
    struct KindCase {
        const char* what;
        Definition definition;
        bool shows;
    };
    // The fixture puts the streak stages at 3 and 5 and the word steps at 5, 10 and 20. Progress 3
    // therefore reaches the first stage only, and progress 6 passes 5 but not 10, so just the
    // first entry of Rws can be 0 or 1.
    const std::vector<KindCase> cases = {
        {"streak: a won stage", Streak(R"({"Progress": 3, "Rws": [0, -1]})"), true},
        {"streak: claimed", Streak(R"({"Progress": 3, "Rws": [1, -1]})"), false},
        {"streak: no stage list", Streak(R"({"Progress": 0})"), false},
        {"words: a reached step", Words(R"({"Progress": 6, "Rws": [0, -1, -1]})"), true},
        {"words: claimed", Words(R"({"Progress": 6, "Rws": [1, -1, -1]})"), false},
        {"words: no step list", Words(R"({"Progress": 0})"), false},
    };
    for (const KindCase& c : cases) {
        Fresh();
        Start({c.definition});
        const bool streak = c.definition.name == "S";
        ASSERT_NE(Event<game::GameEvent>(c.definition.name), nullptr) << c.what;
        auto built = streak ? AddBadge<LevelStreakBadge>() : AddBadge<WordPointBadge>();
        EXPECT_EQ(built->badge->Visibility(), c.shows) << c.what;
        EXPECT_EQ(built->transition->Visible(), c.shows) << c.what;
        Drop(built->holder);
        Frame();
    }
}

TEST_F(BadgeCommandTest, TheDailyBadgeShowsOnlyAClaimableMissionOfAnOpenDay) {
    // Thirty hours after midnight on 1 March is 06:00 on 2 March, so days 1 and 2 are open and the
    // later ones are not.
    SetNow(PeriodStart + engine::TimeSpan::FromHours(30));  // day 2
    Schedule({DailyAt()});
    auto early = AddBadge<DailyAchievementBadge>();
    EXPECT_FALSE(early->badge->Visibility()) << "the manager is not initialised";
    Initialize();
    EXPECT_FALSE(early->badge->Visibility()) << "nothing completed";

    CompleteDailyMissions();
    EXPECT_TRUE(early->badge->Visibility()) << "mission 1 of days 1 and 2";
    // The arguments are the mission and the day, both counted from zero: mission 1 of day 1, then
    // of day 2. After both claims the completed missions of the later days must not keep the badge
    // up.
    ASSERT_TRUE(Daily("D")->ClaimMission(0, 0));
    ASSERT_TRUE(Daily("D")->ClaimMission(0, 1));
    Frames(2);
    EXPECT_FALSE(early->badge->Visibility()) << "only later days hold a completed mission";
    EXPECT_FALSE(early->transition->Visible());
    // One show and one hide for the whole test: starting hidden and being initialised with nothing
    // completed played no animation.
    EXPECT_EQ(early->shows, 1);
    EXPECT_EQ(early->hides, 1);
}

TEST_F(BadgeCommandTest, ABadgeStartedBeforeTheManagerShowsWhenItIsInitialised) {
    Schedule({Streak(R"({"Progress": 3, "Rws": [0, -1]})")});
    auto built = AddBadge<LevelStreakBadge>();
    EXPECT_FALSE(built->badge->Visibility());
    EXPECT_EQ(built->shows + built->hides, 0);

    Initialize();
    EXPECT_TRUE(built->badge->Visibility());
    EXPECT_TRUE(built->transition->Visible());
    EXPECT_TRUE(built->badge->Commands().front()->IsActiveListener());
}

TEST_F(BadgeCommandTest, ARuleAskedAgainBeforeTheManagerStartsJoinsTheBusOnce) {
    Schedule({DailyAt()});
    auto gone = AddBadge<DailyAchievementBadge>();
    // Kept as a raw pointer to compare later. The factory holds on to the rule after its only
    // badge is gone, so the next badge gets the same object.
    game::BadgeCommand* rule = gone->badge->Commands().front().get();
    Drop(gone->holder);
    Frame();
    auto built = AddBadge<DailyAchievementBadge>();
    ASSERT_EQ(built->badge->Commands().front().get(), rule);
    Initialize();
    ASSERT_TRUE(rule->IsActiveListener());

    int executed = 0;
    const engine::EventToken token = rule->Executed.Subscribe([&](game::BadgeCommand&) { ++executed; });
    auto listener = std::make_shared<events_testing::DailyListener>();
    Daily("D")->Subscribe(listener);
    CompleteDailyMissions();
    // Rules out an empty match of 0 with 0 below. A rule that had joined the bus twice would count
    // each message twice and exceed the listener.
    EXPECT_GT(listener->received, 0);
    EXPECT_EQ(executed, listener->received);
    EXPECT_TRUE(built->badge->Visibility());
    // The handler captures the local counter by reference, and the rule outlives this test body,
    // so the subscription has to end here.
    rule->Executed.Unsubscribe(token);
}

TEST_F(BadgeCommandTest, TwoDailyBadgesKeepTheRuleListeningUntilTheLastGoes) {
    Start({DailyAt()});
    auto first = AddBadge<DailyAchievementBadge>();
    auto second = AddBadge<DailyAchievementBadge>();
    auto rule = std::static_pointer_cast<DailyAchievementBadgeCommand>(second->badge->Commands().front());
    ASSERT_EQ(rule, first->badge->Commands().front());
    // Each living badge counts once on the shared rule. The count goes from 2 to 1 to 0 as the
    // holders are destroyed, and the rule leaves the bus only at 0.
    EXPECT_EQ(rule->ReferenceCount(), 2);

    Drop(first->holder);
    Frame();
    EXPECT_EQ(rule->ReferenceCount(), 1);
    EXPECT_TRUE(rule->IsActiveListener());
    EXPECT_TRUE(rule->IsSubscribed());
    CompleteDailyMissions();
    EXPECT_TRUE(second->badge->Visibility()) << "the rule still hears the event";

    Drop(second->holder);
    Frame();
    EXPECT_EQ(rule->ReferenceCount(), 0);
    EXPECT_FALSE(rule->IsActiveListener());
    EXPECT_FALSE(rule->IsSubscribed());
}

TEST_F(BadgeCommandTest, AMenuAfterALevelReusesTheRulesWithOneRegistrationEach) {
    Start({DailyAt(), Currency(R"({"Progress": 0, "Ms": [{"Pr": 100, "Rw": 0}, {"Pr": 0, "Rw": -1}, {"Pr": 0, "Rw": -1}]})"),
           Streak(R"({"Progress": 3, "Rws": [1, -1]})"), Words(R"({"Progress": 6, "Rws": [0, -1, -1]})")});
    const auto menu = [&] {
        engine::GameObject* root = engine::GameObject::Create("Menu", canvas);
        std::vector<std::unique_ptr<Built>> badges;
        badges.push_back(AddBadge<DailyAchievementBadge>(root));
        badges.push_back(AddBadge<CurrencyChallengeBadge>(root));
        badges.push_back(AddBadge<LevelStreakBadge>(root));
        badges.push_back(AddBadge<WordPointBadge>(root));
        // Moving the vector passes on the pointers, not the Built objects, so the addresses held
        // by the show and hide counters stay valid.
        return std::make_pair(root, std::move(badges));
    };
    auto [firstMenu, firstBadges] = menu();
    std::vector<game::BadgeCommand*> rules;
    // Collected before the menu is dropped, because the badge pointers in firstBadges dangle after
    // the next frame.
    for (const auto& built : firstBadges) rules.push_back(built->badge->Commands().front().get());
    Drop(firstMenu);
    Frame();
    for (game::BadgeCommand* rule : rules) EXPECT_FALSE(rule->IsActiveListener());

    auto [secondMenu, secondBadges] = menu();
    // In the order of the menu: no daily mission completed yet, a coin mission won, a streak stage
    // already claimed, a word step reached.
    const std::vector<bool> expected = {false, true, false, true};
    for (std::size_t i = 0; i < secondBadges.size(); ++i) {
        EXPECT_EQ(secondBadges[i]->badge->Commands().front().get(), rules[i]) << i;
        EXPECT_TRUE(rules[i]->IsActiveListener()) << i;
        EXPECT_EQ(secondBadges[i]->badge->Visibility(), expected[i]) << i;
        EXPECT_EQ(secondBadges[i]->shows, expected[i] ? 1 : 0) << i;
        EXPECT_EQ(secondBadges[i]->hides, 0) << "already hidden: no animation " << i;
    }

    // Each message of the daily event reaches its rule once, as it reaches a listener joined once.
    int executed = 0;
    const engine::EventToken token = rules[0]->Executed.Subscribe([&](game::BadgeCommand&) { ++executed; });
    auto listener = std::make_shared<events_testing::DailyListener>();
    Daily("D")->Subscribe(listener);
    CompleteDailyMissions();
    ASSERT_TRUE(Daily("D")->ClaimMission(0, 0));
    Frames(2);
    EXPECT_GT(listener->received, 0);
    EXPECT_EQ(executed, listener->received);
    rules[0]->Executed.Unsubscribe(token);
    Drop(secondMenu);
    Frame();
}

TEST_F(BadgeCommandTest, AClaimReachesTheBadgeOnALaterFrame) {
    Start({DailyAt()});
    auto built = AddBadge<DailyAchievementBadge>();
    CompleteDailyMissions();
    ASSERT_TRUE(built->badge->Visibility());
    // Every open day holds one completed mission, so all of them must be claimed before the badge
    // may hide. The number is asked for rather than assumed, since this test sets no date.
    const int open = Daily("D")->GetActiveDaysCount();
    for (int day = 0; day < open; ++day) ASSERT_TRUE(Daily("D")->ClaimMission(0, day));
    EXPECT_TRUE(built->badge->Visibility()) << "the message is not delivered inside the claim";
    Frame();
    EXPECT_FALSE(built->badge->Visibility());
    EXPECT_FALSE(built->transition->Visible());
}

TEST_F(BadgeCommandTest, ARemovedEventIsNeitherReadNorCalled) {
    Start({Streak(R"({"Progress": 3, "Rws": [0, -1]})")});
    auto built = AddBadge<LevelStreakBadge>();
    ASSERT_TRUE(built->badge->Visibility());
    auto rule = std::static_pointer_cast<LevelStreakBadgeCommand>(built->badge->Commands().front());
    // The queued news page still holds the event after its removal.
    std::shared_ptr<game::GameEvent> kept = Event<game::GameEvent>("S");

    manager->RemoveEvent("S");
    Frame();
    // Proves the event object is still alive, so the null LiveEvent below comes from the removal
    // and not from an expired pointer.
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(rule->LiveEvent(), nullptr) << "a removed event is not read even while it lives";
    EXPECT_FALSE(rule->Predicate());
    Drop(built->holder);
    Frame();
    EXPECT_FALSE(rule->IsSubscribed());

    auto next = AddBadge<LevelStreakBadge>();
    EXPECT_FALSE(next->badge->Visibility());
}

TEST_F(BadgeCommandTest, AnEventThatCouldNotBeCreatedLeavesItsBadgeHidden) {
    // Only three days of data are given. No event comes of it, and the log line containing "not 7"
    // is written once.
    Start({DailyDef("D", DailyData(Days(3)))});
    EXPECT_EQ(Daily("D"), nullptr);
    EXPECT_EQ(CountLogged("not 7"), 1);
    auto built = AddBadge<DailyAchievementBadge>();
    EXPECT_FALSE(built->badge->Visibility());
    EXPECT_FALSE(built->transition->Visible());
    EXPECT_FALSE(built->badge->Commands().front()->Predicate());
}

TEST_F(BadgeCommandTest, WithoutAManagerEveryBadgeIsHiddenAndTheRuleLogsOnce) {
    Start({Streak(R"({"Progress": 3, "Rws": [0, -1]})")});
    engine::Destroy(&manager->GetGameObject());
    Frame();
    ASSERT_EQ(game::EventManager::Instance(), nullptr);
    auto first = AddBadge<LevelStreakBadge>();
    auto second = AddBadge<LevelStreakBadge>();
    EXPECT_FALSE(first->badge->Visibility());
    EXPECT_FALSE(second->badge->Visibility());
    // Two badges looked for the manager, but they share one rule, and that rule reports the
    // problem a single time.
    EXPECT_EQ(CountLogged("no event manager"), 1);

    // The next request looks again and finds the new one.
    manager = engine::GameObject::Create("EventManager")->AddComponent<game::EventManager>();
    Initialize();
    auto third = AddBadge<LevelStreakBadge>();
    EXPECT_TRUE(third->badge->Visibility());
}

TEST_F(BadgeCommandTest, TheFactoryKeepsOneRulePerKindUntilReset) {
    auto daily = Rule<DailyAchievementBadgeCommand>();
    EXPECT_EQ(Rule<DailyAchievementBadgeCommand>(), daily);
    // The two rule types are different classes, so their addresses are compared as plain pointers.
    EXPECT_NE(static_cast<void*>(Rule<WordPointBadgeCommand>().get()), static_cast<void*>(daily.get()));
    framework::StaticState::ResetAll();
    // The old rule is still held by daily, so a new one cannot land at the same address and the
    // comparison is reliable.
    EXPECT_NE(Rule<DailyAchievementBadgeCommand>(), daily);
}

}  // namespace
}  // namespace badges_testing
