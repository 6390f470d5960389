/*
 * Tests how event progress is split into steps and how rewards that can be lost are gathered. The
 * calculator turns a running total into a step index, the progress inside that step and the step's
 * size. The collector merges rewards of one kind when asked for them and leaves those it was given
 * unchanged.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/json/Json.h"
#include "game/events/EventProgressCalculator.h"
#include "game/events/LoseableRewardCollector.h"
#include "game/rewards/CoinReward.h"
#include "game/rewards/HintReward.h"
#include "tests/game/GameFixture.h"

namespace {

using game::EventProgressCalculator;
using game::GameEvent;
using game::ProgressStep;

std::vector<ProgressStep> Steps(const char* json) { return engine::Json::Read<std::vector<ProgressStep>>(json); }

TEST(EventProgressCalculatorTest, CumulativeProgressMapsOntoStepsOfFiveTenAndTwenty) {
    const auto steps = Steps(R"([{"Co": 5}, {"Co": 10}, {"Co": 20}])");
    struct Row {
        int total;
        GameEvent::ProgressValue value;
        int clampedIndex;
    };
    // Counts are per step, so the steps end at totals of 5, 15 and 35. A total of 14 is 14 - 5 = 9
    // of 10 in step 1. At 35 the index moves past the last step while the value still shows it
    // full, and 40 gives 40 - 15 = 25 of 20, so the surplus is kept.
    for (const Row& row : std::vector<Row>{{0, {0, 0, 5}, 0},
                                           {4, {0, 4, 5}, 0},
                                           {5, {1, 0, 10}, 1},
                                           {14, {1, 9, 10}, 1},
                                           {15, {2, 0, 20}, 2},
                                           {35, {3, 20, 20}, 2},
                                           {40, {3, 25, 20}, 2}}) {
        SCOPED_TRACE(row.total);
        EXPECT_EQ(EventProgressCalculator::Calculate(row.total, steps), row.value);
        // Clamping changes the index alone; progress beyond the last step stays visible in the
        // value.
        GameEvent::ProgressValue clamped = row.value;
        clamped.Index = row.clampedIndex;
        EXPECT_EQ(EventProgressCalculator::CalculateClamped(row.total, steps), clamped);
    }
}

TEST(EventProgressCalculatorTest, NoStepsGiveTheWholeProgressInsideStepZero) {
    EXPECT_EQ(EventProgressCalculator::Calculate(7, {}), (GameEvent::ProgressValue{0, 7, 0}));
    // With no last step to clamp to, the index stays 0 and does not become -1.
    EXPECT_EQ(EventProgressCalculator::CalculateClamped(7, {}), (GameEvent::ProgressValue{0, 7, 0}));
}

TEST(EventProgressCalculatorTest, AStepReadsItsCountAndReward) {
    const auto steps = Steps(R"([{"Co": 3, "Rw": {"type": 0, "A": 25}}])");
    ASSERT_TRUE(steps.at(0).GetReward());
    EXPECT_EQ(steps[0].Count(), 3);
    EXPECT_EQ(steps[0].GetReward()->Amount, 25);
}

class LoseableRewardCollectorTest : public game_testing::GameFixture {};

TEST_F(LoseableRewardCollectorTest, GetAllMergesEqualKindsIntoNewRewardsEveryCall) {
    game::LoseableRewardCollector collector;
    auto coins = [](int amount) {
        auto reward = std::make_shared<game::CoinReward>();
        reward->Amount = amount;
        return reward;
    };
    auto hint = std::make_shared<game::HintReward>();
    hint->Amount = 1;
    auto first = coins(2);
    collector.Add(first);
    collector.Add(hint);
    // A null reward is skipped, as the two merged kinds below show.
    collector.Add(nullptr);
    collector.Add(coins(3));
    // Asking twice shows that merging does not add into the stored coins: that would give 2 + 3 =
    // 5 on the first call and 5 + 3 = 8 on the second.
    for (int call = 0; call < 2; ++call) {
        SCOPED_TRACE(call);
        const auto all = collector.GetAll();
        ASSERT_EQ(all.size(), 2u);
        EXPECT_EQ(all[0]->Type(), game::RewardType::Coin);
        EXPECT_EQ(all[0]->Amount, 5);
        EXPECT_NE(all[0], first);
        EXPECT_EQ(all[1]->Type(), game::RewardType::Hint);
        EXPECT_NE(all[1], hint);
    }
    EXPECT_EQ(first->Amount, 2);
    collector.Clear();
    EXPECT_TRUE(collector.GetAll().empty());
}

}  // namespace
