/*
 * Pays with a rewarded ad over the ads fixture and checks when the watch report and the callbacks
 * come. MakeConsumer and Pay start a payment, StepSeconds lets the ad run, and the counters show
 * who was called. Start must come first, and a test that wants no ads calls NoFill before it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/sdk/ads/AdMediation.h"
#include "game/consumers/RewardedVideosConsumer.h"
#include "game/services/AdsFixture.h"

namespace game::testing {
namespace {

class RewardedVideosConsumerTest : public AdsFixture {
protected:
    std::shared_ptr<RewardedVideosConsumer> MakeConsumer() {
        auto consumer = std::make_shared<RewardedVideosConsumer>();
        consumer->Reason = "keep_playing";
        return consumer;
    }
    // Counts the rw_watched events among the logged analytics calls, so other events don't disturb
    // the number.
    std::size_t Watched() {
        std::size_t count = 0;
        for (const auto& call : Calls("analytics", "LogEvent"))
            count += call["request"]["name"] == "rw_watched";
        return count;
    }
    int successes = 0, failures = 0;
    void Pay(RewardedVideosConsumer& consumer) {
        // Adds the flag itself, so a success callback given false would not count as a success.
        consumer.Execute([this](bool paid) { successes += paid; }, [this] { ++failures; });
    }
};

TEST_F(RewardedVideosConsumerTest, AWatchedAdPaysAfterItsReportWasSent) {
    Start();
    auto consumer = MakeConsumer();
    ASSERT_TRUE(consumer->IsActive());
    Pay(*consumer);
    EXPECT_EQ(Watched(), 1u) << "sent when the ad is asked for";
    EXPECT_EQ(successes, 0);
    StepSeconds(1.5);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(player.saves, 0) << "the consumer saves nothing";
    EXPECT_EQ(Last("analytics", "LogEvent")["parameters"]["reason"], "keep_playing");
}

TEST_F(RewardedVideosConsumerTest, AnAdClosedEarlyReportsAndCallsNothingBack) {
    Start();
    // Replaces the presenter before paying, so that this ad ends without earning its reward.
    Mediation().SetPresenter(std::make_unique<engine::sdk::HeadlessAdPresenter>(0.3));
    auto consumer = MakeConsumer();
    Pay(*consumer);
    StepSeconds(1.5);
    EXPECT_EQ(Watched(), 1u);
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(failures, 0);
}

TEST_F(RewardedVideosConsumerTest, NoAdReadyFailsAtOnceWithoutAReport) {
    NoFill();
    Start();
    auto consumer = MakeConsumer();
    EXPECT_FALSE(consumer->IsActive());
    Pay(*consumer);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(Watched(), 0u);
}

// The inner scope drops the test's pointer while the ad is still running. The ad then ends with no
// consumer to tell, and the counter stays at 0.
TEST_F(RewardedVideosConsumerTest, AConsumerGoneBeforeTheAdEndsIsNotCalled) {
    Start();
    int paid = 0;
    {
        auto consumer = MakeConsumer();
        consumer->Execute([&paid](bool) { ++paid; });
    }
    StepSeconds(1.5);
    EXPECT_EQ(paid, 0);
}

}  // namespace
}  // namespace game::testing
