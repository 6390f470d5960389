/*
 * Checks the two steps of asking for a review: RequestTicket hands out a ticket, and Launch spends
 * it to show the prompt. Both answer through a callback on a later frame, and two switches on the
 * service make either step fail on demand. ShownCount goes up only when a launch succeeds.
 */
#include <gtest/gtest.h>

#include "DeviceTestSupport.h"
#include "engine/device/ReviewPrompt.h"
#include "engine/loop/Engine.h"

namespace engine::device {
namespace {

class ReviewPromptTest : public ::testing::Test {
protected:
    std::int64_t Frame() const { return engine.GetFrameTime().frameCount; }

    // Declared before the engine, so it is built first and destroyed last, and covers what the
    // engine logs while starting and closing.
    engine::testing::LogCapture log;
    Engine engine;
    ReviewPrompt& review = engine.GetSystem<ReviewPrompt>();
};

TEST_F(ReviewPromptTest, EachStepEndsInOneCallbackOnTheNextFrame) {
    struct Row {
        const char* name;
        bool requestSucceeds;
        bool launchSucceeds;
        bool launchOk;
    };
    // The last value is the expected result of the launch. In the third row launching is set to
    // succeed, yet it still fails, because the ticket it is given was refused.
    const Row rows[] = {
        {"granted and shown", true, true, true},
        {"granted, showing fails", true, false, false},
        {"refused: launching with the failed ticket errs", false, true, false},
    };
    // The service is shared by all the rows, so its count adds up: it is 1 after the first row and
    // stays 1 through the two failures.
    int shown = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        review.SetRequestSucceeds(row.requestSucceeds);
        review.SetLaunchSucceeds(row.launchSucceeds);

        int ticketCalls = 0;
        ReviewTicket ticket;
        const auto askedOn = Frame();
        std::int64_t answeredOn = -1;
        review.RequestTicket([&](const ReviewTicket& t) {
            ++ticketCalls;
            ticket = t;
            answeredOn = Frame();
        });
        EXPECT_EQ(ticketCalls, 0);
        // Stepping three frames instead of one would expose a repeated callback; the recorded
        // frame shows that the answer came on the very next one.
        engine.StepFrames(3);
        ASSERT_EQ(ticketCalls, 1);
        EXPECT_EQ(answeredOn, askedOn + 1);
        EXPECT_EQ(ticket.ok, row.requestSucceeds);
        EXPECT_EQ(ticket.error.empty(), row.requestSucceeds);

        int launchCalls = 0;
        bool launchOk = false;
        std::string error;
        review.Launch(ticket, [&](bool ok, const std::string& e) {
            ++launchCalls;
            launchOk = ok;
            error = e;
        });
        EXPECT_EQ(launchCalls, 0);
        engine.StepFrames(3);
        ASSERT_EQ(launchCalls, 1);
        EXPECT_EQ(launchOk, row.launchOk);
        EXPECT_EQ(error.empty(), row.launchOk);
        shown += row.launchOk ? 1 : 0;
        EXPECT_EQ(review.ShownCount(), shown);
    }
}

TEST_F(ReviewPromptTest, ASecondRequestWhileOneIsOpenFailsAndTheFirstStillSucceeds) {
    std::vector<ReviewTicket> answers;
    review.RequestTicket([&](const ReviewTicket& t) { answers.push_back(t); });
    // Sent in the same frame, while the first request is still unanswered. The refusal also comes
    // through the callback, after the first answer.
    review.RequestTicket([&](const ReviewTicket& t) { answers.push_back(t); });
    engine.StepFrames(2);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_TRUE(answers[0].ok);
    EXPECT_FALSE(answers[1].ok);
    EXPECT_FALSE(answers[1].error.empty());
}

TEST_F(ReviewPromptTest, ATicketLaunchesOnce) {
    ReviewTicket ticket;
    review.RequestTicket([&](const ReviewTicket& t) { ticket = t; });
    engine.StepFrames(1);
    std::vector<bool> results;
    review.Launch(ticket, [&](bool ok, const std::string&) { results.push_back(ok); });
    review.Launch(ticket, [&](bool ok, const std::string&) { results.push_back(ok); });
    // A copy with another id stands for a ticket that was not handed out. Of the three launches
    // only the first succeeds: the second finds its ticket spent, the third an id that is unknown.
    ReviewTicket forged = ticket;
    forged.id += 7;
    review.Launch(forged, [&](bool ok, const std::string&) { results.push_back(ok); });
    engine.StepFrames(2);
    EXPECT_EQ(results, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(review.ShownCount(), 1);
}

}  // namespace
}  // namespace engine::device
