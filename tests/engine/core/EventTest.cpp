/*
 * Checks the ways in which a handler leaves an Event: by its token while the event is being
 * raised, along with the object that owns it, and at the end of a scoped subscription.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Event.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

using EventTest = testing_support::EngineFixture;

TEST_F(EventTest, UnsubscribeDuringRaiseSkipsTheRemovedHandler) {
    Event<int> event;
    std::vector<int> seen;
    // Declared ahead of the first handler, which captures it by reference; it gets its real value
    // before the first Raise.
    EventToken second = 0;
    event.Subscribe([&](int v) {
        seen.push_back(v);
        event.Unsubscribe(second);
    });
    second = event.Subscribe([&](int v) { seen.push_back(v * 10); });
    event.Raise(1);
    event.Raise(2);
    // Had the removed handler still run in the first raise, a 10 would stand between 1 and 2.
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}

TEST_F(EventTest, OwnedHandlersDropWithTheirOwner) {
    Event<> event;
    int calls = 0;
    auto* owner = GameObject::Create("Owner");
    event.Subscribe([&] { ++calls; }, *owner);
    event.Raise();
    DestroyImmediate(owner);
    event.Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(event.HasListeners());
}

TEST_F(EventTest, ScopedSubscriptionUnsubscribesOnScopeExit) {
    Event<> event;
    int calls = 0;
    {
        ScopedSubscription<> scoped(event, [&] { ++calls; });
        event.Raise();
    }
    event.Raise();
    EXPECT_EQ(calls, 1);
}

}  // namespace
