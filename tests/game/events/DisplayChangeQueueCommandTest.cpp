/*
 * Checks when the queue step for a changed display ends: after the page's change is done, when
 * that change throws, or when the page is already gone. Tests put the command on the shared
 * executor, begin the queue, run two frames and count the Completed calls.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/tasks/CompletionSource.h"
#include "game/events/commands/DisplayChangeQueueCommand.h"
#include "game/queue/QueueCommandExecutor.h"
#include "tests/game/events/EventsFixture.h"

namespace {

class Page : public game::IDisplayChangeHandler {
public:
    enum class Mode { Wait, Throw };
    explicit Page(Mode mode) : mode(mode) {}
    // The co_await below makes this a coroutine, so the exception goes into its task and not
    // straight to the caller.
    engine::Task<> OnDisplayChanged() override {
        if (mode == Mode::Throw) throw std::runtime_error("no animation");
        engine::Task<> wait = source.GetTask();
        co_await std::move(wait);
    }
    Mode mode;
    // Holds the change open until a test sets the result.
    engine::CompletionSource<void> source;
};

class DisplayChangeQueueCommandTest : public events_testing::EventsFixture {
protected:
    std::shared_ptr<game::DisplayChangeQueueCommand> Run(const std::shared_ptr<Page>& page) {
        auto command = std::make_shared<game::DisplayChangeQueueCommand>(page, 0);
        // Subscribed before the queue begins, so a step that ends at once is counted too.
        command->Completed.Subscribe([this](game::QueueCommand&) { ++completed; });
        game::QueueCommandExecutor::Add(command, 0);
        game::QueueCommandExecutor::Begin();
        Frames(2);
        return command;
    }
    int completed = 0;
};

TEST_F(DisplayChangeQueueCommandTest, TheStepEndsOnceThePageHasChanged) {
    auto page = std::make_shared<Page>(Page::Mode::Wait);
    auto command = Run(page);
    EXPECT_EQ(completed, 0);
    page->source.TrySetResult();
    Frames(2);
    EXPECT_EQ(completed, 1);
}

TEST_F(DisplayChangeQueueCommandTest, AFailingChangeEndsTheStepWithALogLine) {
    Run(std::make_shared<Page>(Page::Mode::Throw));
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(CountLogged("the display change failed (no animation)"), 1);
}

TEST_F(DisplayChangeQueueCommandTest, APageGoneBeforeTheStepBeginsEndsIt) {
    auto page = std::make_shared<Page>(Page::Mode::Wait);
    auto command = std::make_shared<game::DisplayChangeQueueCommand>(page, 0);
    command->Completed.Subscribe([this](game::QueueCommand&) { ++completed; });
    // Drops the test's own reference before the queue begins; the command does not keep the page
    // alive.
    page.reset();
    game::QueueCommandExecutor::Add(command, 0);
    game::QueueCommandExecutor::Begin();
    Frames(2);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(CountLogged("has no page any more"), 1);
}

}  // namespace
