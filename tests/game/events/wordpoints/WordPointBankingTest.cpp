/*
 * Follows word-point tokens from a won level into the saved event and on to their rewards. A win
 * adds pending tokens and ends the level; the event then saves its progress, keeps the rewards of
 * the steps it crossed and queues the token flight and, if a step was reached, the event's page.
 * Claiming grants the kept rewards and marks their steps. The tests watch the stored keys, the
 * queue layer, analytics, the log and two listeners, and they also cover damaged saved data and
 * unusable definitions.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/json/Writer.h"
#include "framework/aggregator/ISubscriber.h"
#include "game/events/missions/EventPointsPublisher.h"
#include "game/events/wordpoints/WordPointEventRewardsSubscriberMessage.h"
#include "game/queue/RewardQueueCommand.h"
#include "game/rewards/HintReward.h"
#include "tests/game/events/wordpoints/WordPointsFixture.h"

namespace {

using events_testing::WordPointsFixture;

// Only counts the messages, since the tests ask whether and how often the badge is told.
class BadgeListener : public framework::Receives<game::WordPointEventRewardsSubscriberMessage> {
public:
    void OnReceiveMessage(const game::WordPointEventRewardsSubscriberMessage&) override { ++received; }
    int received = 0;
};

// A step reward whose grant breaks off.
class BrokenReward : public game::HintReward {
protected:
    // Throws from inside the grant, to show that one failing reward neither stops the other steps
    // nor marks its own as paid.
    void OnExecuted(bool) override { throw std::runtime_error("the grant broke off"); }
};

class WordPointBankingTest : public WordPointsFixture {
protected:
    void SetUp() override {
        WordPointsFixture::SetUp();
        // The lambda holds this test object, while the publisher is shared and outlives it. The
        // token is kept so that TearDown can unsubscribe before the object is gone; otherwise a
        // later event would call into freed memory.
        pointsToken = game::EventPointsPublisher::Published().Subscribe(
            [this](const game::EventPointsEarned& points) { points_.push_back(points.Amount); });
    }
    void TearDown() override {
        game::EventPointsPublisher::Published().Unsubscribe(pointsToken);
        WordPointsFixture::TearDown();
    }
    // The badge listener is added once the event exists. A definition that makes no event gives
    // null, which callers check.
    std::shared_ptr<game::WordPointEvent> StartListening(const Definition& definition) {
        auto gameEvent = Start(definition);
        if (gameEvent) gameEvent->Subscribe(badge);
        return gameEvent;
    }
    // Each call of Token adds one token, so the count is the number banked. They are only pending
    // until the level succeeds; the two frames let the queued work follow.
    void Win(game::WordPointEvent& gameEvent, int tokens) {
        for (int i = 0; i < tokens; ++i) gameEvent.AddPendingReward(Token());
        gameEvent.OnLevelSucceded();
        Frames(2);
    }
    std::vector<int> States() const { return Stored()->GetIntList("Rws").value_or(std::vector<int>{}); }
    // The unclaimed rewards are saved as JSON text inside a string, so they are parsed a second
    // time here. A missing or empty entry becomes an empty object, which lets the tests ask for
    // empty() in either case.
    nlohmann::json Unclaimed() const {
        const auto text = Stored()->GetString("Ur");
        return text && !text->empty() ? nlohmann::json::parse(*text) : nlohmann::json::object();
    }

    std::shared_ptr<BadgeListener> badge = std::make_shared<BadgeListener>();
    std::vector<int> points_;
    engine::EventToken pointsToken = 0;
};

TEST_F(WordPointBankingTest, AWinInsideAStepSavesOnlyTheProgressYetMissionsCountIt) {
    // The steps need 5, 10 and 20 tokens, so they end at 5, 15 and 35. From 7 to 9 no end is
    // crossed.
    auto gameEvent = StartListening(WordPoints(R"({"Progress": 7})"));
    ASSERT_TRUE(gameEvent);
    // Starting the event may already have queued pages, so the queue is measured against its
    // length before the win.
    const std::size_t waiting = Layer0().size();
    Win(*gameEvent, 2);

    EXPECT_EQ(Stored()->GetInt("Progress"), 9);
    EXPECT_EQ(States(), (std::vector<int>{-1, -1, -1}));
    EXPECT_TRUE(Unclaimed().empty());
    EXPECT_EQ(points_, std::vector<int>{2}) << "missions hear tokens banked inside a step";
    EXPECT_EQ(badge->received, 0);
    EXPECT_TRUE(Analytics("step_completed").empty());
    const auto layer = Layer0();
    ASSERT_EQ(layer.size(), waiting + 1) << "only the flight";
    EXPECT_TRUE(std::dynamic_pointer_cast<game::RewardQueueCommand>(layer.back()));
    EXPECT_EQ(Sum(gameEvent->GetGainedRewards()), 2);
    EXPECT_TRUE(gameEvent->GetLoseableRewards().empty()) << "the collector is emptied";

    // The second win has no tokens, because the first one emptied the collector. The gained list
    // must be replaced by an empty one, not kept from the last win.
    gameEvent->OnLevelSucceded();
    EXPECT_TRUE(gameEvent->GetGainedRewards().empty()) << "a win without tokens shows none";
    EXPECT_EQ(Layer0().size(), waiting + 1) << "and queues nothing";
}

TEST_F(WordPointBankingTest, CrossingStepsKeepsTheirRewardsAndQueuesThePageBehindTheWaitingPages) {
    struct Row {
        const char* name;
        int banked;
        int won;
        std::vector<int> states;
        std::vector<int> stepNumbers;
    };
    // 4 + 3 = 7 passes the end at 5 only; 4 + 12 = 16 passes 5 and 15 but not 35. The first state,
    // 0, means reached and not yet claimed.
    const Row rows[] = {
        {"one step", 4, 3, {0, -1, -1}, {1}},
        {"two steps at once", 4, 12, {0, 0, -1}, {1, 2}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FreshStart();
        // The listeners belong to the test and not to the event, so a fresh start doesn't reset
        // what they have counted.
        badge->received = 0;
        points_.clear();
        auto gameEvent = StartListening(WordPoints(R"({"Progress": )" + std::to_string(row.banked) + "}"));
        ASSERT_TRUE(gameEvent);
        // Earlier rows may have left entries of the same name, so only those added after this
        // point are compared.
        const auto before = Analytics("step_completed").size();
        // The place behind the pages that already wait at the head. The win's commands must go in
        // here, not at the end of the layer.
        const std::size_t waiting = static_cast<std::size_t>(game::EventManager::GetGameEventInsertIndex());
        ASSERT_GE(waiting, 1u) << "the day's page waits at the head";
        const std::size_t queued = Layer0().size();
        Win(*gameEvent, row.won);

        EXPECT_EQ(Stored()->GetInt("Progress"), row.banked + row.won);
        EXPECT_EQ(States(), row.states);
        const nlohmann::json unclaimed = Unclaimed();
        ASSERT_EQ(unclaimed.size(), row.stepNumbers.size());
        // Keys in the saved rewards are step indexes from 0, while step_no in the analytics counts
        // from 1: key "0" belongs to step 1.
        EXPECT_EQ(unclaimed["0"]["Type"], 0);
        EXPECT_EQ(unclaimed["0"]["A"], 10);
        if (row.stepNumbers.size() == 2) {
            EXPECT_EQ(unclaimed["1"]["Type"], 3);
            EXPECT_EQ(unclaimed["1"]["A"], 2);
        }
        const auto steps = Analytics("step_completed");
        ASSERT_EQ(steps.size() - before, row.stepNumbers.size());
        for (std::size_t i = 0; i < row.stepNumbers.size(); ++i) {
            const auto& props = steps[before + i];
            EXPECT_EQ(props["step_no"], row.stepNumbers[i]);
            EXPECT_EQ(props["total_step"], 3);
            // What the single step needs, not the running sum: step 2 reports 10 and not 15. The
            // sum of all three goes into total_token.
            const int stepCounts[] = {5, 10, 20};
            EXPECT_EQ(props["total_step_token"], stepCounts[row.stepNumbers[i] - 1]);
            EXPECT_EQ(props["total_token"], 35);
        }
        EXPECT_EQ(points_, std::vector<int>{row.won});
        EXPECT_EQ(badge->received, 1);

        const auto layer = Layer0();
        // Two commands are new: the flight that shows the tokens, and the page that shows the
        // reached step.
        ASSERT_EQ(layer.size(), queued + 2);
        auto flight = std::dynamic_pointer_cast<game::RewardQueueCommand>(layer[waiting]);
        ASSERT_TRUE(flight) << "the flight first, behind the waiting pages";
        EXPECT_EQ(Sum(flight->Rewards()), row.won);
        auto page = std::dynamic_pointer_cast<game::GameEventQueueCommand>(layer[waiting + 1]);
        ASSERT_TRUE(page) << "the page right behind it";
        EXPECT_TRUE(page->IsAuto());
    }
}

TEST_F(WordPointBankingTest, ReachingTheTotalCompletesTheEventAndClaimingGrantsEachStepOnce) {
    // 30 tokens lie inside the last step, which ends at 35, so 5 more reach the total exactly.
    auto gameEvent = StartListening(WordPoints(R"({"Progress": 30, "Rws": [1, 1, -1]})"));
    ASSERT_TRUE(gameEvent);
    EXPECT_TRUE(gameEvent->CanOpenActivePopup());
    Win(*gameEvent, 5);
    EXPECT_EQ(States(), (std::vector<int>{1, 1, 0}));
    EXPECT_TRUE(gameEvent->IsCompleted());
    EXPECT_EQ(Analytics("event_completed").size(), 1u);
    EXPECT_TRUE(gameEvent->CanOpenActivePopup()) << "a reached step still waits";
    // This call only lists what is left. The state stays at 0, so the real claim below can still
    // pay it.
    ASSERT_EQ(gameEvent->ClaimAndUpdateRemainingRewards().size(), 1u);
    EXPECT_EQ(States(), (std::vector<int>{1, 1, 0})) << "the end-of-event list changes nothing";

    const int coins = users->user->Coin();
    gameEvent->ClaimRemainingRewards();
    EXPECT_EQ(users->user->Coin(), coins + 30);
    EXPECT_EQ(States(), (std::vector<int>{1, 1, 1}));
    EXPECT_TRUE(Unclaimed().empty());
    EXPECT_FALSE(gameEvent->CanOpenActivePopup());
    // The second claim finds the step at 1 and nothing unclaimed, so the coins must not move.
    gameEvent->ClaimRemainingRewards();
    EXPECT_EQ(users->user->Coin(), coins + 30) << "never granted twice";
}

TEST_F(WordPointBankingTest, AFailingStepRewardStaysUnclaimedWhileTheOthersAreGranted) {
    auto gameEvent = StartListening(WordPoints(R"({"Progress": 4})"));
    ASSERT_TRUE(gameEvent);
    Win(*gameEvent, 12);
    auto data = gameEvent->TypedData();
    // Swapped in after the win, because the win itself fills this map. Index 1 is step 2, which is
    // how the log names it.
    data->UnclaimedRewards()[1] = std::make_shared<BrokenReward>();
    const int coins = users->user->Coin();
    gameEvent->ClaimRemainingRewards();
    // Step 1 pays its 10 coins although step 2 fails. Step 2 stays at 0 and in the unclaimed list,
    // so it can be claimed again later.
    EXPECT_EQ(users->user->Coin(), coins + 10);
    EXPECT_EQ(States(), (std::vector<int>{1, 0, -1}));
    EXPECT_EQ(data->GetUnclaimedRewardIndexes(), std::vector<int>{1});
    EXPECT_EQ(CountLogged("the reward of step 2"), 1);
    EXPECT_TRUE(gameEvent->CanOpenActivePopup());
}

TEST_F(WordPointBankingTest, UnreadableSavedPartsAreLoggedRepairedAndLoseNothing) {
    struct Row {
        const char* name;
        std::string state;
        std::vector<int> states;
        game::LastProgressUpdate last;
        std::vector<int> unclaimed;
        const char* logged;
    };
    // Each row damages one saved part. A last update of 12 tokens in step index 1 is cut to 10,
    // which is all that step needs, and negative values become 0. Missing states are filled with
    // -1, and those beyond the three steps are dropped.
    const Row rows[] = {
        {"an unreadable unclaimed entry",
         R"({"Progress": 16, "Rws": [0, 0, -1], "Ur": "{\"0\": {\"type\": 0, \"A\": \"ten\"}, \"1\": {\"type\": 3, \"A\": 2}}"})",
         {0, 0, -1}, {}, {0, 1}, "unclaimed reward \"0\""},
        {"an unreadable last update", R"({"Progress": 2, "Rws": [-1, -1, -1], "Lu": "{oops"})", {-1, -1, -1}, {}, {},
         "unreadable \"Lu\""},
        {"a last update past the steps", R"({"Progress": 2, "Rws": [-1, -1, -1], "Lu": "{\"Sp\": 12, \"Si\": 1}"})",
         {-1, -1, -1}, {10, 1}, {}, "outside the steps"},
        {"a last update before the steps", R"({"Progress": 2, "Rws": [-1, -1, -1], "Lu": "{\"Sp\": -3, \"Si\": -1}"})",
         {-1, -1, -1}, {0, 0}, {}, "outside the steps"},
        {"fewer states than steps", R"({"Progress": 6, "Rws": [1]})", {1, -1, -1}, {}, {}, "1 saved step states"},
        {"more states than steps", R"({"Progress": 40, "Rws": [1, 1, 1, 1, 0]})", {1, 1, 1}, {}, {},
         "5 saved step states"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FreshStart();
        logs.clear();
        auto gameEvent = Start(WordPoints(row.state));
        ASSERT_TRUE(gameEvent);
        EXPECT_EQ(CountLogged(row.logged), 1);
        EXPECT_EQ(States(), row.states);
        // The repair must hold in memory and also in storage, so the stored text is read back
        // next.
        EXPECT_EQ(gameEvent->TypedData()->LastUpdateProgress(), row.last);
        const auto written = nlohmann::json::parse(*Stored()->GetString("Lu"));
        EXPECT_EQ(written["Sp"], row.last.StepProgress);
        EXPECT_EQ(written["Si"], row.last.StepIndex);
        EXPECT_EQ(gameEvent->TypedData()->GetUnclaimedRewardIndexes(), row.unclaimed);
    }
    // The unreadable entry's step pays its own reward: both waiting steps are granted.
    FreshStart();
    // Entry 0 has a text where a number belongs and can't be read. The step's own definition
    // stands in for it and pays 10 coins, while the readable entry 1 pays 2 hints.
    auto gameEvent = Start(WordPoints(rows[0].state));
    const int coins = users->user->Coin(), hints = users->user->Hint();
    gameEvent->ClaimRemainingRewards();
    EXPECT_EQ(users->user->Coin(), coins + 10);
    EXPECT_EQ(users->user->Hint(), hints + 2);
    EXPECT_EQ(States(), (std::vector<int>{1, 1, -1}));
}

TEST_F(WordPointBankingTest, DefinitionsWithoutUsableStepsMakeNoEvent) {
    struct Row {
        const char* name;
        const char* steps;
        const char* logged;
    };
    // One bad step is enough to reject the whole definition, even behind a good first one. Step
    // numbers in the messages count from 1.
    const Row rows[] = {
        {"no steps", "[]", "has no steps"},
        {"a step needing no token", R"([{"Co": 0, "Rw": {"type": 0, "A": 10}}])", "step 1 needs fewer than one token"},
        {"a step paying nothing", R"([{"Co": 5, "Rw": {"type": 0, "A": 10}}, {"Co": 5, "Rw": {"type": 11}}])",
         "step 2 pays no reward"},
        {"a step without reward", R"([{"Co": 5}])", "step 1 pays no reward"},
        {"an unreadable step", R"([{"Co": "five", "Rw": {"type": 0, "A": 10}}])", "is not created"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FreshStart();
        logs.clear();
        // Start gives null here, and the reason must be logged exactly once.
        EXPECT_FALSE(Start(WordPoints(R"({"Progress": 0})", row.steps)));
        EXPECT_EQ(CountLogged(row.logged), 1);
    }
}

}  // namespace

namespace {

TEST_F(WordPointBankingTest, EveryKindAStepMayPayComesBackFromTheSavedUnclaimedRewards) {
    // A reward saved as unclaimed must come back with everything it carries, including the
    // contents nested in chests and boxes, or a restart would lose part of it.
    const char* const kinds[] = {
        R"({"type": 0, "A": 10, "Pl": "2", "Re": "E"})",
        R"({"type": 1, "A": 2})",
        R"({"type": 2, "A": 3})",
        R"({"type": 3, "A": 1})",
        R"({"type": 4, "A": 30})",
        R"({"type": 9, "A": 1, "I": "gold", "Rl": {"type": 0, "Rws": [{"type": 0, "A": 5}, {"type": 3, "A": 1}]}})",
        R"({"type": 10, "A": 1, "I": "event", "O": "2", "Rl": {"type": 0, "Rws": [{"type": 2, "A": 1}]}})",
        R"({"type": 12, "BType": "pickbox", "Rws": [{"type": 0, "A": 7}, {"type": 1, "A": 1}]})",
    };
    auto gameEvent = Start(WordPoints(R"({"Progress": 0})"));
    ASSERT_TRUE(gameEvent);
    auto data = gameEvent->TypedData();
    std::vector<engine::json::Value> written;
    for (std::size_t i = 0; i < std::size(kinds); ++i) {
        auto reward = game::Reward::JsonFamily().Read(engine::json::Value::parse(kinds[i]));
        ASSERT_TRUE(reward) << kinds[i];
        // Written before the reward is moved into the map, since the local pointer is empty
        // afterwards.
        written.push_back(engine::json::Writer::Write(reward, engine::json::Style::Cache));
        data->UnclaimedRewards()[static_cast<int>(i)] = std::move(reward);
    }
    data->SaveUnclaimedRewards();

    // A second data object with the same ID has only the storage to read from, so what it holds
    // has made the full way through the saved text.
    game::WordPointEventData again("E");
    ASSERT_EQ(again.UnclaimedRewards().size(), std::size(kinds));
    for (std::size_t i = 0; i < std::size(kinds); ++i) {
        const auto& read = again.UnclaimedRewards().at(static_cast<int>(i));
        ASSERT_TRUE(read) << kinds[i];
        // The pointers naturally differ, so the written forms are compared; they cover every field
        // that is saved.
        EXPECT_EQ(engine::json::Writer::Write(read, engine::json::Style::Cache), written[i]) << kinds[i];
    }
    EXPECT_EQ(CountLogged("unclaimed reward"), 0);
}

}  // namespace

namespace {

TEST_F(WordPointBankingTest, TokensFlyToTheEventsMenuButtonAndWithoutItToTheBaseEnd) {
    auto gameEvent = Start();
    ASSERT_TRUE(gameEvent);
    game::EventButton* button = MenuButton();
    ASSERT_NE(button, nullptr);
    const auto token = Token();
    // The same token is asked again after the button is gone, so its target has to be looked up on
    // each call. A stored pointer would be left dangling.
    EXPECT_EQ(token->End(), button->Transform());
    EXPECT_EQ(token->GetName(), "flower") << "named by the event's ID";

    engine::Destroy(&button->GetGameObject());
    // Gives the destruction a frame to take effect before the token looks for the button again.
    Frame();
    EXPECT_EQ(token->End(), nullptr) << "tokens have no counter of their own";
    EXPECT_EQ(token->GetEndPosition(), engine::Vector3{});
}

}  // namespace
