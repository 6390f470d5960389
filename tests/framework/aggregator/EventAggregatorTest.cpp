/*
 * Checks a message bus that queues deliveries at publish time and runs them in the next engine
 * frame, plus an integer value that reports its changes. Test receivers append a line per message
 * to the log reached through g_log, so order, count and timing can be compared as a list of
 * strings. A test subscribes, publishes, calls Frame to run the queue, then reads the log. The
 * fixture owns the log and sets the global pointer only while a test runs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/aggregator/Subscriber.h"
#include "framework/aggregator/SubscriberService.h"
#include "framework/core/StaticState.h"
#include "support/EngineFixture.h"

using namespace framework;

namespace {

struct Coin {
    int value;
};
struct Life {
    int value;
};

// Borrowed from the fixture and null outside a test; receivers write through it unchecked, so no
// delivery may run after TearDown.
std::vector<std::string>* g_log = nullptr;

// Takes two message types, so one Subscribe call adds an entry under Coin and another under Life.
class Hud : public engine::Component, public Receives<Coin, Life> {
public:
    explicit Hud(std::string name) : _name(std::move(name)) {}
    void OnReceiveMessage(const Coin& m) override { g_log->push_back(_name + ".coin" + std::to_string(m.value)); }
    void OnReceiveMessage(const Life& m) override { g_log->push_back(_name + ".life" + std::to_string(m.value)); }

private:
    std::string _name;
};

// A plain object, held by shared_ptr.
struct Mission : Receives<Coin> {
    void OnReceiveMessage(const Coin& m) override { g_log->push_back("mission.coin" + std::to_string(m.value)); }
};

// Publishes a Life while handling a Coin.
class Relay : public engine::Component, public Receives<Coin> {
public:
    // Must be set before the first Coin arrives, since the handler uses it unchecked.
    EventAggregator* bus = nullptr;
    void OnReceiveMessage(const Coin& m) override {
        g_log->push_back("relay.coin" + std::to_string(m.value));
        bus->Publish(Life{m.value});
    }
};

class Thrower : public engine::Component, public Receives<Coin> {
public:
    void OnReceiveMessage(const Coin&) override { throw std::runtime_error("receiver failed"); }
};

class EventAggregatorTest : public testing_support::EngineFixture {
protected:
    // The base fixture goes first, then static state is cleared so the application-wide bus starts
    // without subscribers from earlier tests.
    void SetUp() override {
        EngineFixture::SetUp();
        StaticState::ResetAll();
        g_log = &log;
    }
    // Runs in the reverse order of SetUp, so static state is cleared before the base fixture is
    // torn down.
    void TearDown() override {
        g_log = nullptr;
        StaticState::ResetAll();
        EngineFixture::TearDown();
    }
    // The returned pointer is not owning; tests end its life by destroying the GameObject.
    Hud* MakeHud(const std::string& name) { return engine::GameObject::Create(name)->AddComponent<Hud>(name); }
    // Queued deliveries run inside this step, so log checks for received messages come after it.
    void Frame() { engine->Step(engine::Engine::FrameInterval); }

    EventAggregator bus;
    std::vector<std::string> log;
};

TEST_F(EventAggregatorTest, DeliveryCases) {
    struct Row {
        const char* name;
        std::function<void(EventAggregator&, Hud*)> act;
        std::vector<std::string> expected;
    };
    // Expected lists are what the log holds after one frame, not straight after the calls.
    const std::vector<Row> rows = {
        {"delivered after publish returns, not inside it",
         [](EventAggregator& b, Hud* h) {
             b.Subscribe(h);
             b.Publish(Coin{1});
             EXPECT_TRUE(g_log->empty());
         },
         {"a.coin1"}},
        {"subscribe, publish, unsubscribe in one frame still delivers",
         [](EventAggregator& b, Hud* h) {
             // The receivers are picked when Publish is called, so the later Unsubscribe cannot
             // withdraw the queued message.
             b.Subscribe(h);
             b.Publish(Coin{2});
             b.Unsubscribe(h);
         },
         {"a.coin2"}},
        {"unsubscribe then publish delivers nothing",
         [](EventAggregator& b, Hud* h) {
             b.Subscribe(h);
             b.Unsubscribe(h);
             b.Publish(Coin{3});
         },
         {}},
        {"subscribe twice, unsubscribe once: one delivery",
         [](EventAggregator& b, Hud* h) {
             // Subscriptions are counted, not merged: two added and one removed leaves one
             // delivery.
             b.Subscribe(h);
             b.Subscribe(h);
             b.Unsubscribe(h);
             b.Publish(Coin{4});
         },
         {"a.coin4"}},
        {"subscribe twice delivers twice",
         [](EventAggregator& b, Hud* h) {
             b.Subscribe(h);
             b.Subscribe(h);
             b.Publish(Coin{5});
         },
         {"a.coin5", "a.coin5"}},
        {"two publishes arrive in publish order",
         [](EventAggregator& b, Hud* h) {
             b.Subscribe(h);
             b.Publish(Life{6});
             b.Publish(Coin{7});
         },
         {"a.life6", "a.coin7"}},
        {"publishing a type nobody takes posts nothing",
         [](EventAggregator& b, Hud*) { b.Publish(42); },
         {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        log.clear();
        // A new bus per row keeps one row's subscriptions out of the next; it stays alive through
        // Frame, when the queued work runs.
        EventAggregator freshBus;
        Hud* hud = MakeHud("a");
        row.act(freshBus, hud);
        Frame();
        EXPECT_EQ(log, row.expected);
        // Removes the receiver now, so objects do not pile up across the rows.
        engine::DestroyImmediate(&hud->GetGameObject());
    }
}

TEST_F(EventAggregatorTest, ReceiversRunInSubscriptionOrder) {
    Hud* a = MakeHud("a");
    Hud* b = MakeHud("b");
    auto mission = std::make_shared<Mission>();
    // Subscribed in a different order from creation, so the expected b, mission, a can only come
    // from the subscription order.
    bus.Subscribe(b);
    bus.Subscribe(mission);
    bus.Subscribe(a);
    bus.Publish(Coin{1});
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"b.coin1", "mission.coin1", "a.coin1"}));
}

TEST_F(EventAggregatorTest, DestroyedReceiverIsPrunedOnlyFromThePublishedType) {
    Hud* hud = MakeHud("a");
    bus.Subscribe(hud);
    // Destroying the object does not touch the bus. The dead entry is dropped when its own message
    // type is next published, so Coin falls to 0 while Life keeps 1.
    engine::DestroyImmediate(&hud->GetGameObject());
    bus.Publish(Coin{1});
    Frame();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(bus.SubscriberCount<Coin>(), 0u);
    EXPECT_EQ(bus.SubscriberCount<Life>(), 1u) << "the other type's entry waits for its own publish";
}

TEST_F(EventAggregatorTest, ReceiverDestroyedBetweenPublishAndQueueIsSkipped) {
    Hud* hud = MakeHud("a");
    bus.Subscribe(hud);
    bus.Publish(Coin{1});
    // The message is already queued here, so the receiver has to be checked again at delivery, not
    // just at publish.
    engine::DestroyImmediate(&hud->GetGameObject());
    Frame();
    EXPECT_TRUE(log.empty());

    auto mission = std::make_shared<Mission>();
    bus.Subscribe(mission);
    bus.Publish(Coin{2});
    // This drops the test's only reference. An empty log afterwards shows that neither the
    // subscription nor the queued message keeps the receiver alive.
    mission.reset();
    Frame();
    EXPECT_TRUE(log.empty()) << "a released plain receiver is skipped too";
}

TEST_F(EventAggregatorTest, PublishFromAReceiverArrivesNextFrameAfterQueuedWork) {
    auto* relay = engine::GameObject::Create("relay")->AddComponent<Relay>();
    relay->bus = &bus;
    Hud* hud = MakeHud("a");
    // The relay comes first, so it publishes its Life before the Hud has handled the Coin; the
    // Life must still wait behind it.
    bus.Subscribe(relay);
    bus.Subscribe(hud);
    bus.Publish(Coin{1});
    Frame();
    // The whole log is compared, which proves that the nested Life was not delivered in this same
    // frame.
    EXPECT_EQ(log, (std::vector<std::string>{"relay.coin1", "a.coin1"}));
    Frame();
    EXPECT_EQ(log.back(), "a.life1");
}

TEST_F(EventAggregatorTest, ThrowingReceiverIsLoggedAndLaterDeliveriesRun) {
    auto* thrower = engine::GameObject::Create("thrower")->AddComponent<Thrower>();
    Hud* hud = MakeHud("a");
    // The thrower is placed ahead of the Hud so that its exception would block the second delivery
    // if it were not caught per receiver.
    bus.Subscribe(thrower);
    bus.Subscribe(hud);
    bus.Publish(Coin{1});
    Frame();
    EXPECT_TRUE(Logged(engine::LogType::Exception, "receiver failed"));
    EXPECT_EQ(log, (std::vector<std::string>{"a.coin1"}));
}

TEST_F(EventAggregatorTest, ApplicationBusIsSharedAndResettable) {
    Hud* hud = MakeHud("a");
    SubscriberService::Subscribe(hud);
    SubscriberService::Publish(Coin{9});
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"a.coin9"}));
    // Empties the shared bus although the Hud is still alive, so the count of 0 comes from the
    // reset and not from pruning.
    StaticState::ResetAll();
    EXPECT_EQ(SubscriberService::Messenger().SubscriberCount<Coin>(), 0u);
}

// Supplies the storage for the base class and records each value handed to OnPublished, to be
// compared with what ValueChanged subscribers see.
class Counter : public IntValueSubscriber {
public:
    int Value() const override { return _value; }
    void SetValue(int value) override { _value = value; }
    std::vector<int> published;

protected:
    void OnPublished(int value) override { published.push_back(value); }

private:
    int _value = 0;
};

TEST(IntValueSubscriberTest, ReportsChangesNotValues) {
    struct Row {
        const char* name;
        int start;
        std::function<void(Counter&)> act;
        int value;
        std::vector<int> changes;
    };
    // Reports carry the difference with its sign: subtracting 2 from 5 leaves 3 and reports -2,
    // and clearing 7 reports -7. Calls that change nothing stay silent. Publish(10) reports 10 but
    // leaves the value at 4.
    const std::vector<Row> rows = {
        {"add positive", 2, [](Counter& c) { c.Add(3); }, 5, {3}},
        {"add zero does nothing", 2, [](Counter& c) { c.Add(0); }, 2, {}},
        {"add negative does nothing", 2, [](Counter& c) { c.Add(-1); }, 2, {}},
        {"subtract reports minus", 5, [](Counter& c) { c.Subtract(2); }, 3, {-2}},
        {"subtract negative does nothing", 5, [](Counter& c) { c.Subtract(-2); }, 5, {}},
        {"clear reports minus the old value", 7, [](Counter& c) { c.Clear(); }, 0, {-7}},
        {"clear at zero raises nothing", 0, [](Counter& c) { c.Clear(); }, 0, {}},
        {"publish leaves the value", 4, [](Counter& c) { c.Publish(10); }, 4, {10}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Counter counter;
        // Setting the start value directly must report nothing, or published would hold an extra
        // entry in the last check.
        counter.SetValue(row.start);
        std::vector<int> changed;
        counter.ValueChanged.Subscribe([&](int v) { changed.push_back(v); });
        row.act(counter);
        EXPECT_EQ(counter.Value(), row.value);
        EXPECT_EQ(changed, row.changes);
        // The virtual hook and the event must see the same values in the same order.
        EXPECT_EQ(counter.published, row.changes);
    }
}

}  // namespace
