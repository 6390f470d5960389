/*
 * Drives a level streak through wins and quits raised on a level manager, then checks its
 * progress, reward marks, analytics, queued pages and saved state. Start() schedules, creates and
 * hooks the event, and has to come before Win() or Quit() for the streak to hear them. Some tests
 * play from a fresh state, others begin at a hand-written saved one to reach a late situation
 * directly. The claim tests cover the rule that a won stage is paid once or stays owed, also when
 * the grant fails or an outer transaction is dropped.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/events/commands/GameEventQueueCommand.h"
#include "game/events/streak/LevelStreakReward.h"
#include "game/queue/QueueCommandExecutor.h"
#include "tests/game/events/streak/LevelStreakFixture.h"

namespace events_testing {
namespace {

using game::LevelStreakEvent;
using game::LevelStreakEventData;
using game::GameEventQueueCommand;
using game::QueueCommandExecutor;

// A queue step that does nothing and is known by its type alone; it stands for the steps that are
// not event pages when the order of the queue is checked.
class OtherStep : public game::QueueCommand {
public:
    OtherStep() : QueueCommand(0) {}

protected:
    void OnBegin() override {}
    void OnEnd() override {}
    void OnDestructed() override {}
};

// The numbers used throughout: the stages need 3 and 5 wins. "Sp" is the running streak in the
// current stage and "Csm" the best one reached there. "Progress" is the wins of the completed
// stages plus that best, so 5 means stage 1 done and a best of 2 in stage 2. In "Rws", -1 is a
// stage not won, 0 one won but not paid, and 1 one paid.
class LevelStreakEventTest : public LevelStreakFixture {
protected:
    // The automatic page steps of the streak in layer 0, by position.
    std::vector<std::size_t> StreakPagePositions() const {
        std::vector<std::size_t> positions;
        const auto items = Layer0();
        for (std::size_t i = 0; i < items.size(); ++i) {
            auto* step = dynamic_cast<game::GameEventQueueCommand*>(items[i].get());
            // Pages of other events and pages not queued automatically are left out, but the
            // positions still count them, so they can be compared with an insert index.
            if (step && step->EventName() == "E" && step->IsAuto()) positions.push_back(i);
        }
        return positions;
    }
    static std::optional<int> StoredInt(const std::string& key) {
        // Reads the stored state, not the live object. A missing state or key gives nullopt, which
        // differs from a stored 0.
        auto state = Stored();
        return state ? state->GetInt(key) : std::nullopt;
    }
};

TEST_F(LevelStreakEventTest, WinsBuildTheStreakAQuitRestartsItAndTheThirdWinCompletesTheStage) {
    // The base of the levels checked below. Each Win() adds one and a quit adds none: the quit
    // after two wins reports 12, and the fifth win brings the player to 15.
    game::User::SetLevel(10);
    auto streak = Start();
    ASSERT_NE(streak, nullptr);
    const auto data = streak->StreakData();
    ASSERT_EQ(Names(StageAnalytics()), (std::vector<std::string>{"stage_started"})) << "the first start";
    std::vector<std::string> all;
    // StageAnalytics() keeps only the "stage_" events, so the order against "event_started" needs
    // the full list.
    for (const auto& call : engine->GetSystem<engine::sdk::SdkRecorder>().Calls("analytics", "LogEvent"))
        all.push_back(call["request"]["name"].get<std::string>());
    const auto started = std::find(all.begin(), all.end(), "event_started");
    ASSERT_NE(started, all.end());
    EXPECT_LT(started - all.begin(), std::find(all.begin(), all.end(), "stage_started") - all.begin())
        << "the stage starts after the event's own start";
    EXPECT_EQ(StageAnalytics()[0]["reason"], "first_start");
    EXPECT_EQ(StageAnalytics()[0]["level"], "10");
    EXPECT_EQ(States(*streak), (std::vector<int>{-1, -1}));

    // 1. win, win
    Win();
    Win();
    // Two wins of three: the streak and its best both stand at 2, and no stage is won yet.
    EXPECT_EQ(data->StepProgress(), 2);
    EXPECT_EQ(data->CurrentStepMax(), 2);
    EXPECT_EQ(data->Progress(), 2);
    EXPECT_EQ(StoredInt("Sp"), 2) << "written through";

    // 2. quit
    Quit();
    auto logged = StageAnalytics();
    ASSERT_EQ(Names(logged), (std::vector<std::string>{"stage_started", "stage_failed", "stage_started"}));
    EXPECT_EQ(logged[1]["stage_no"], "1");
    EXPECT_EQ(logged[1]["total_step"], "3");
    EXPECT_EQ(logged[1]["level"], "12") << "the player's level";
    EXPECT_EQ(logged[2]["reason"], "restarts");
    // A quit clears the streak but not the best, and the try stays marked as failed until the
    // stage is won.
    EXPECT_EQ(data->StepProgress(), 0);
    EXPECT_EQ(data->CurrentStepMax(), 2);
    EXPECT_FALSE(data->IsFirstTry());

    // 3. win, win: the streak only matches its best
    Win();
    Win();
    EXPECT_EQ(data->StepProgress(), 2);
    // Climbing from 0 back to 2 only equals the best, so the progress stays at 2 and does not
    // become 4.
    EXPECT_EQ(data->Progress(), 2);

    // 4. the third win completes the stage; another event's page already waits at the head.
    QueueCommandExecutor::Add(std::make_shared<GameEventQueueCommand>(*manager, "Other", true), 0);
    QueueCommandExecutor::Add(std::make_shared<OtherStep>());
    // Read before the win, because the page the win queues would itself move this index.
    const int insertAt = game::EventManager::GetGameEventInsertIndex();
    const std::size_t pagesBefore = StreakPagePositions().size();
    Win();
    // The streak of 3 beats the best of 2, so the progress rises by one to 3 and stage 1 becomes
    // owed. The streak, its best and the failed try then start over for stage 2, while the
    // progress carries on.
    EXPECT_EQ(States(*streak), (std::vector<int>{0, -1}));
    EXPECT_EQ(data->Progress(), 3);
    EXPECT_EQ(data->StepProgress(), 0);
    EXPECT_EQ(data->CurrentStepMax(), 0);
    EXPECT_TRUE(data->IsFirstTry());
    EXPECT_EQ(streak->CurrentIndex(), 1);
    EXPECT_EQ(streak->CurrentTarget(), 5);
    EXPECT_EQ(streak->GetCurrentStageStepCount(), 5);
    EXPECT_EQ(streak->GetCurrentReward()->Amount, 7);
    logged = StageAnalytics();
    ASSERT_EQ(Names(logged), (std::vector<std::string>{"stage_started", "stage_failed", "stage_started",
                                                       "stage_completed", "stage_started"}));
    EXPECT_EQ(logged[3]["stage_no"], "1");
    EXPECT_EQ(logged[3]["total_step"], "3");
    // Win() moves the player on before it raises the event, so the completed stage has to report
    // one level less than the player's, 14 of 15, while the new stage reports 15.
    EXPECT_EQ(logged[3]["level"], "14") << "the level just won";
    EXPECT_EQ(logged[4]["stage_no"], "2");
    EXPECT_EQ(logged[4]["total_step"], "5");
    EXPECT_EQ(logged[4]["reason"], "first_start");
    EXPECT_EQ(logged[4]["level"], "15") << "the player's level";
    EXPECT_EQ(StreakPagePositions().size(), pagesBefore + 1);
    // The insert index lies behind the page of "Other" and before OtherStep, so the new page must
    // land exactly there.
    EXPECT_EQ(StreakPagePositions().back(), static_cast<std::size_t>(insertAt)) << "behind the waiting event pages";
    EXPECT_NE(dynamic_cast<OtherStep*>(Layer0().back().get()), nullptr) << "ahead of the other steps";
    EXPECT_TRUE(streak->CanOpenActivePopup());
}

TEST_F(LevelStreakEventTest, AQuitWithoutAStreakSendsNothingAndMarksTheTryFailed) {
    auto streak = Start();
    ASSERT_NE(streak, nullptr);
    // With no wins there is no streak to lose, so neither "stage_failed" nor a restarted
    // "stage_started" may be added, unlike after a quit at two wins.
    const std::size_t before = StageAnalytics().size();
    Quit();
    EXPECT_EQ(StageAnalytics().size(), before);
    EXPECT_FALSE(streak->StreakData()->IsFirstTry());
    EXPECT_EQ(streak->StreakData()->StepProgress(), 0);
}

TEST_F(LevelStreakEventTest, ARestartInTheSecondStageLandsOnIt) {
    auto streak = Start();
    ASSERT_NE(streak, nullptr);
    // Three wins finish stage 1 and the fourth opens stage 2 with a streak of 1, which gives a
    // progress of 4.
    for (int i = 0; i < 4; ++i) Win();  // stage 1 won, one win into stage 2
    ASSERT_EQ(streak->CurrentIndex(), 1);
    ASSERT_EQ(streak->StreakData()->Progress(), 4);
    streak.reset();

    // As after a restart of the app: the saved state is all that is left.
    manager->RemoveLevelManagerEvents(*level);
    // Hook() unhooks the current manager when this is true. By the time Start() calls it, that is
    // the new manager, which has not been hooked to the level yet.
    hooked = false;
    framework::CacheSystem::Reset();
    game::GameEventDataManager::Clear();
    NewManager();
    streak = Start();
    ASSERT_NE(streak, nullptr);
    EXPECT_EQ(streak->CurrentIndex(), 1);
    EXPECT_EQ(streak->CurrentTarget(), 5);
    // The streak inside the stage survives as well: 4 wins less the 3 of stage 1.
    EXPECT_EQ(streak->StreakData()->StepProgress(), 1);
    EXPECT_EQ(States(*streak), (std::vector<int>{0, -1}));
    // The page is queued at the head: a won stage is still to be granted.
    auto* head = dynamic_cast<GameEventQueueCommand*>(Layer0().front().get());
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->Event(), streak);
    EXPECT_TRUE(head->IsAuto());
}

TEST_F(LevelStreakEventTest, TheLastStageWonCompletesTheEventWithoutANewStageAndStillQueuesThePage) {
    // One win short of the end: 3 wins of stage 1 plus a streak of 4 make 7 of 8, and stage 1 is
    // already paid.
    auto streak = Start({StreakDef(R"({"Progress": 7, "Sp": 4, "Csm": 4, "Rws": [1, -1]})")});
    ASSERT_NE(streak, nullptr);
    ASSERT_EQ(streak->CurrentIndex(), 1);
    const std::size_t before = StageAnalytics().size();
    const std::size_t pagesBefore = StreakPagePositions().size();
    Win();
    EXPECT_TRUE(streak->IsCompleted());
    EXPECT_EQ(States(*streak), (std::vector<int>{1, 0}));
    auto logged = StageAnalytics();
    // One event more, not two: after the last stage no "stage_started" follows.
    ASSERT_EQ(logged.size(), before + 1);
    EXPECT_EQ(logged.back().name, "stage_completed");
    EXPECT_EQ(logged.back()["stage_no"], "2");
    EXPECT_EQ(StreakPagePositions().size(), pagesBefore + 1);
    EXPECT_TRUE(streak->CanOpenActivePopup()) << "its reward is still owed";
}

TEST_F(LevelStreakEventTest, AClaimGrantsTheStageOnceAndTellsTheBadge) {
    auto streak = Start({StreakDef(R"({"Progress": 3, "Rws": [0, -1]})")});
    ASSERT_NE(streak, nullptr);
    auto listener = std::make_shared<StreakListener>();
    streak->Subscribe(listener);
    const int before = Coins();

    // Claims take a zero-based index, so 1 is the second stage. A stage not won and an index past
    // the end are both refused without paying.
    EXPECT_FALSE(streak->ClaimReward(1)) << "stage 2 is not won";
    EXPECT_FALSE(streak->ClaimReward(5)) << "no such stage";
    EXPECT_EQ(Coins(), before);
    ASSERT_TRUE(streak->ClaimReward(0));
    EXPECT_EQ(Coins(), before + 5);
    EXPECT_EQ(States(*streak), (std::vector<int>{1, -1}));
    EXPECT_EQ(streak->GetCurrentReward()->Amount, 7);
    // The granted reward carries the stage as one-based text and the event's name, so index 0 is
    // reported as "1".
    EXPECT_EQ(streak->ProgressSteps()[0].GetReward()->Place, "1");
    EXPECT_EQ(streak->ProgressSteps()[0].GetReward()->Reason, "E");
    EXPECT_FALSE(streak->ClaimReward(0)) << "never twice";
    EXPECT_EQ(Coins(), before + 5);
    // Gives the message frames to arrive. A count of 1 also shows that the refused claims sent
    // none.
    Frames(2);
    EXPECT_EQ(listener->received, 1);
    auto state = Stored();
    ASSERT_TRUE(state.has_value());
    // Checked in the store as well, since a mark kept only in memory would let the stage be paid
    // again after a restart.
    EXPECT_EQ(state->GetIntList(std::string(game::BaseGameEventData::RewardsKey)), (std::vector<int>{1, -1}));
}

TEST_F(LevelStreakEventTest, AClaimWhoseGrantFailsLeavesTheStageOwed) {
    auto streak = Start({StreakDef(R"({"Progress": 3, "Rws": [0, -1]})")});
    ASSERT_NE(streak, nullptr);
    const auto record = users->user;
    // Without a user the coins have nowhere to go, so the grant fails inside the claim. The mark
    // has to end at 0 both in memory and in the store; left at 1, the stage would count as paid
    // and the 5 coins would be lost.
    users->user.reset();  // the coins cannot be saved
    EXPECT_FALSE(streak->ClaimReward(0));
    EXPECT_EQ(CountLogged("the reward of stage 1 of \"E\" was not granted"), 1);
    EXPECT_EQ(States(*streak), (std::vector<int>{0, -1}));
    auto state = Stored();
    ASSERT_TRUE(state.has_value());
    EXPECT_EQ(state->GetIntList(std::string(game::BaseGameEventData::RewardsKey)), (std::vector<int>{0, -1}));

    // With the user back, the same claim succeeds, which shows that the failed one used nothing
    // up.
    users->user = record;
    const int before = Coins();
    EXPECT_TRUE(streak->ClaimReward(0));
    EXPECT_EQ(Coins(), before + 5);
}

TEST_F(LevelStreakEventTest, AClaimJoinsAnOuterTransactionAndGoesBackWithIt) {
    auto streak = Start({StreakDef(R"({"Progress": 3, "Rws": [0, -1]})")});
    ASSERT_NE(streak, nullptr);
    {
        // The claim succeeds inside this scope, but its writes are final only if the outer
        // transaction commits. Leaving the scope without a commit takes them back.
        engine::KeyValueStore::Transaction outer(*game::DeviceStore::Shared());
        ASSERT_TRUE(streak->ClaimReward(0));
        // The outer one is dropped without a commit.
    }
    // Drops the cached state; otherwise the read below could come from memory and would say
    // nothing about what the store holds.
    framework::CacheSystem::Reset();
    auto state = game::PlayerData::Events().GetPlayerCacheData("E");
    ASSERT_TRUE(state.has_value());
    EXPECT_EQ(state->GetIntList(std::string(game::BaseGameEventData::RewardsKey)), (std::vector<int>{0, -1}))
        << "the mark went back with the outer transaction";
}

TEST_F(LevelStreakEventTest, TheEndClaimGrantsEveryWonStageOnceAndTheEventEnds) {
    Definition ended = StreakDef(R"({"Progress": 8, "Rws": [0, 0], "S": 1, "E": true})");
    // The period ends on 03-02, three days before the fixture's clock, with both stages won and
    // neither paid.
    ended.start = "2026-02-01T00:00:00Z";
    ended.end = "2026-03-02T00:00:00Z";
    auto streak = Start({ended});
    ASSERT_NE(streak, nullptr);
    EXPECT_TRUE(streak->IsEnded());
    EXPECT_FALSE(streak->CanOpenActivePopup());
    QueueCommandExecutor::Begin();  // as the menu does
    // The page opens from the queue over several frames, so it is looked for only after they have
    // run.
    Frames(30);
    ASSERT_NE(Page(), nullptr);
    EXPECT_EQ(Label(*Page()), "Claim");
    const int before = Coins();

    Tap(Page()->startButton.Get());
    EXPECT_EQ(Coins(), before + 5 + 7) << "both stages, once each";
    EXPECT_EQ(States(*streak), (std::vector<int>{1, 1}));
    EXPECT_TRUE(streak->IsClaimed());
    EXPECT_EQ(streak->State(), game::GameEventState::End);
    // Returns the rewards it paid, so an empty result together with the unchanged balance shows
    // that a second claim pays nothing.
    EXPECT_TRUE(streak->ClaimAndUpdateRemainingRewards().empty()) << "nothing left";
    EXPECT_EQ(Coins(), before + 12);
}

TEST_F(LevelStreakEventTest, TheEndedAnalyticsTellTheStageReached) {
    // The step is the running streak, not the best: a failed try with "Sp" 0 and "Csm" 2 reports
    // 0. When every stage is won there is no next one, so the last stage is reported as full, 5 of
    // 5, although the state holds no "Sp".
    struct Case {
        const char* what;
        const char* state;
        const char* stage, *total, *step;
    };
    const std::vector<Case> cases = {
        {"two wins into stage 2", R"({"Progress": 5, "Sp": 2, "Csm": 2, "Rws": [1, -1]})", "2", "5", "2"},
        {"a failed try in stage 1", R"({"Progress": 2, "Sp": 0, "Csm": 2, "Rws": [-1, -1]})", "1", "3", "0"},
        {"every stage won", R"({"Progress": 8, "Rws": [1, 1]})", "2", "5", "5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshStart();
        auto streak = Start({StreakDef(c.state)});
        ASSERT_NE(streak, nullptr);
        game::AnalyticsParameters props = game::AnalyticsParameters::object();
        streak->AddEventEndedAnalyticProps(props);
        // Wrapped so that its operator[] gives text whether a parameter was set as a number or a
        // string.
        const StreakLogged read{"ended", props};
        EXPECT_EQ(read["stage_no"], c.stage);
        EXPECT_EQ(read["total_step"], c.total);
        EXPECT_EQ(read["step_no"], c.step);
    }
}

TEST_F(LevelStreakEventTest, BrokenStagesAreRejectedWithTheirRuleAndTheirStateKept) {
    struct Case {
        const char* what;
        std::string stages;
        const char* rule;
    };
    const std::vector<Case> cases = {
        {"no stages", "[]", "\"Ms\" has no stages"},
        {"a stage of no wins", R"([{"Co": 3, "Rw": {"type": 0, "A": 5}}, {"Co": 0, "Rw": {"type": 0, "A": 5}}])",
         "stage 2 needs fewer than one win"},
        {"a negative stage", R"([{"Co": -2, "Rw": {"type": 0, "A": 5}}])", "stage 1 needs fewer than one win"},
        {"a reward of no kind", R"([{"Co": 3, "Rw": {"type": 11, "A": 5}}])", "stage 1 has no reward"},
        {"no reward", R"([{"Co": 3}])", "stage 1 has no reward"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshStart();
        // Saved under the run id "run-1" with a streak of 2, so there is real progress that
        // rejecting the event could wipe out.
        Store("B", R"({"Progress": 2, "Sp": 2, "Csm": 2, ")" + Id() + R"(": "run-1"})");
        // Cleared after the setup, so the count below covers this load alone.
        logs.clear();
        Definition broken = StreakDef(R"({"Progress": 0})", Stages(c.stages));
        broken.name = "B";
        // The broken event comes first in the schedule, so a rejection that stopped the loading
        // would also cost the good one behind it.
        Start({broken, StreakDef()});
        EXPECT_EQ(Streak("B"), nullptr);
        EXPECT_NE(Streak("E"), nullptr) << "the good one runs";
        EXPECT_EQ(CountLogged(c.rule), 1);
        auto state = Stored("B");
        ASSERT_TRUE(state.has_value()) << "the saved state stays";
        EXPECT_EQ(state->GetInt("Sp"), 2);
        // Nothing is compared after these calls; they show that a win and a quit can still be
        // raised while one scheduled event was rejected.
        Win();
        Quit();
    }
}

TEST_F(LevelStreakEventTest, AFreshStateGetsTheStreakDefaultsAndTheFirstOpeningIsKnown) {
    auto streak = Start();
    ASSERT_NE(streak, nullptr);
    // The stored value is optional, so a match with 0 means that the key was really written and
    // not just missing.
    EXPECT_EQ(StoredInt("Sp"), 0);
    EXPECT_EQ(StoredInt("Csm"), 0);
    auto state = Stored();
    ASSERT_TRUE(state.has_value());
    EXPECT_EQ(state->GetBoolean("F"), true);
    // The key is absent until the first opening, which counts as not opened yet. SetPopupOpened()
    // writes it to the store at once.
    EXPECT_FALSE(state->ContainsKey("Ftp"));
    EXPECT_TRUE(streak->StreakData()->IsPopupFirstOpen());
    streak->StreakData()->SetPopupOpened();
    EXPECT_FALSE(streak->StreakData()->IsPopupFirstOpen());
    EXPECT_EQ(Stored()->GetBoolean("Ftp"), true);
}

TEST_F(LevelStreakEventTest, TheStreakRewardReadsAsAmountOverMaximumAndIsNamedByTheEvent) {
    auto streak = Start({StreakDef(R"({"Progress": 5, "Sp": 2, "Csm": 2, "Rws": [1, -1]})")});
    ASSERT_NE(streak, nullptr);
    const auto lost = streak->GetLoseableRewards();
    ASSERT_EQ(lost.size(), 1u);
    EXPECT_EQ(lost[0]->Type(), game::RewardType::LevelStreakReward);
    // The streak of 2 over the 5 wins of stage 2, not the progress of 5 over all stages.
    EXPECT_EQ(lost[0]->GetFormatedAmount(), "2/5");
    EXPECT_EQ(lost[0]->GetName(), "win");
    EXPECT_EQ(lost[0]->GetNameWithIcon(true), "wins <sprite name=win_alternative>");
    const auto copy = lost[0]->Copy();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetFormatedAmount(), "2/5");
    // The name comes from the event's "ID", so a copy has to keep its link to the event; without
    // one the name falls back to the general text checked below.
    EXPECT_EQ(copy->GetName(), "win");
    EXPECT_EQ(game::LevelStreakReward(1, 3, {}).GetName(), "levelstreakreward") << "without its event";
}

}  // namespace
}  // namespace events_testing
