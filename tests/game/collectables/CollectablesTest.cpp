/*
 * Sends reward icons over a real canvas and checks when, where and in what order they land, and
 * what the counters show afterwards. SetUp builds a spawner that serves as the current
 * CollectableService; tests start its Collect coroutine through Fly, directly, or by way of a
 * reward's Move, then step frames with Run. Landing callbacks record the frame and position, and
 * Run's frame counter is the time base for both the waits and the expectations. Several tests swap
 * in the default service, which lands icons at once, to show that callers get their callbacks
 * either way. Tests with counters must call Settle after creating them and before checking values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "framework/core/CoroutineManager.h"
#include "framework/pooling/PoolManager.h"
#include "framework/ui/AnimatedValue.h"
#include "framework/ui/CounterText.h"
#include "game/app/App.h"
#include "game/collectables/CollectableManager.h"
#include "game/collectables/CollectableService.h"
#include "game/collectables/DummyCollectableManager.h"
#include "game/collectables/RewardCollectable.h"
#include "game/collectors/CoinCollector.h"
#include "game/collectors/DefaultCollector.h"
#include "game/player/PlayerFixture.h"
#include "game/rewards/CoinReward.h"
#include "game/rewards/HintReward.h"
#include "game/rewards/LifeReward.h"
#include "game/rewards/RewardManager.h"
#include "game/scenes/RewardTemplates.h"
#include "tests/game/icons/SlowIconTable.h"

namespace game_test {
namespace {

using game::CollectableManager;
using game::CollectableService;
using game::ICollectable;

// Empty on purpose: CoroutineManager needs a component in the scene to run its coroutines on, and
// this one adds no behaviour of its own.
class Runner : public engine::Component {};

template <class T>
std::shared_ptr<T> Make(int amount) {
    auto reward = std::make_shared<T>();
    reward->Amount = amount;
    reward->Reason = "purchase";
    return reward;
}

// Coins that count their landed icons.
class CountedCoins : public game::CoinReward {
public:
    // Must be set before the first icon lands, since OnCompleted dereferences it without a check.
    int* arrivals = nullptr;

protected:
    void OnCompleted(ICollectable& icon) override {
        ++*arrivals;
        // The base handling still runs after the count, so these coins otherwise land like
        // ordinary ones.
        CoinReward::OnCompleted(icon);
    }
};

// Compares x and y to within half a unit and ignores z, which plays no part in where an icon lands
// on the canvas.
bool Near(engine::Vector3 a, engine::Vector3 b) {
    return std::abs(a.x - b.x) < 0.5f && std::abs(a.y - b.y) < 0.5f;
}

// The real spawner with the game's icon templates over a 1080 x 1920 canvas.
class CollectablesTest : public PlayerFixture {
protected:
    // The order matters: the user record and the icon templates are in place before the spawner is
    // built, and coroutines have their runner before a test can start a fly-in. The last frame
    // lets the new objects enter the scene before the test begins.
    void SetUp() override {
        PlayerFixture::SetUp();
        FreshUser();
        game::RegisterRewardTemplates();
        canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
        canvas->Transform().SetSizeDelta({1080, 1920});
        framework::CoroutineManager::Initialize(
            *engine::GameObject::Create("Runner")->AddComponent<Runner>());
        spawner = game::BuildCollectableManager(nullptr, &canvas->Transform());
        Frame();
    }
    // Steps the engine without touching the frames counter, so frames spent in SetUp or Settle do
    // not shift the landing times.
    void Frame() { engine->StepFrames(1); }
    // Starts a fly-in of count icons from start to end through the installed service.
    void Fly(int count, engine::Vector3 start, engine::Vector3 end, ICollectable::Callback created = {}) {
        framework::CoroutineManager::StartCoroutine(CollectableService::Current().Collect(
            "RewardCollectable", start, end, "", count,
            [this](ICollectable& icon) {
                // The counter is raised after the frame has run, so a landing in the 60th frame of
                // a Run that began at zero is recorded as 59. Timing checks allow one frame for
                // this.
                landedAt.push_back(frames);
                // The cast is to a reference, so an icon of another type throws std::bad_cast
                // instead of recording a meaningless place.
                landedWhere.push_back(dynamic_cast<game::RewardCollectable&>(icon).Transform().Position());
            },
            std::move(created), {}));
    }
    void Run(int n) {
        for (int i = 0; i < n; ++i, ++frames) Frame();
    }
    // Walks the whole tree under each scene root. Icons resting in a pool are part of that count,
    // which is why taking one out leaves the number unchanged while instantiating a new one raises
    // it.
    std::size_t ObjectCount() const {
        std::size_t count = 0;
        for (engine::GameObject* root : engine->ActiveScene().Roots())
            root->ForEachInSubtree([&count](engine::GameObject&) { ++count; });
        return count;
    }
    // A counter showing shown, at the given place on the canvas.
    template <class T>
    T* MakeCollector(int shown, engine::Vector2 at, bool withCounter = true) {
        // The build scope stays open until the function returns, so the counter is assigned and
        // the handler subscribed before it closes.
        engine::Engine::BuildScope build(*engine);
        engine::GameObject* object = engine::GameObject::Create("Counter", canvas);
        object->Transform().SetAnchoredPosition(at);
        framework::CounterText* counter = nullptr;
        if (withCounter) {
            object->AddComponent<engine::ui::Text>();
            object->AddComponent<framework::AnimatedValue>();
            counter = object->AddComponent<framework::CounterText>();
        }
        auto* collector = object->AddComponent<T>();
        collector->counter = counter;
        collector->ValueChanged.Subscribe([this](game::Collector&) { ++valueChanges; });
        // The starting value is put off until Settle, after the components have had a frame. A
        // collector without a counter has nothing to show and is skipped.
        pending.push_back([collector, shown] {
            if (collector->counter) collector->SetValue(shown, false);
        });
        return collector;
    }
    void Settle() {
        Frame();
        for (auto& set : pending) set();
        pending.clear();
        // Setting the starting values raises ValueChanged as well, so the tally is cleared last
        // and tests count just their own changes.
        valueChanges = 0;
    }

    engine::GameObject* canvas = nullptr;
    CollectableManager* spawner = nullptr;
    int frames = 0;
    std::vector<int> landedAt;
    std::vector<engine::Vector3> landedWhere;
    // One tally for all collectors of the test, not one per collector.
    int valueChanges = 0;
    std::vector<std::function<void()>> pending;
};

TEST_F(CollectablesTest, AnIconLandsAfterItsPopOutItsDelayAndTheHalfSecondFlight) {
    struct Row {
        const char* name;
        float delay;
    };
    for (const Row& row : {Row{"no delay", 0}, Row{"0.4 s of delay", 0.4f}, Row{"a whole second", 1}}) {
        SCOPED_TRACE(row.name);
        landedAt.clear();
        landedWhere.clear();
        frames = 0;
        Fly(1, {100, 100, 0}, {700, 1500, 0}, [&row](ICollectable& icon) { icon.SetDelay(row.delay); });
        // Half a second of pop-out, the delay, then half a second of flight, at 60 frames per
        // second: 60 frames without delay, 84 with 0.4 s, 120 with a full second.
        const int expected = static_cast<int>(std::lround((0.5 + row.delay + 0.5) * 60));
        // Stops two frames early to show that nothing has landed, then the next four frames carry
        // the run two past the expected one.
        Run(expected - 2);
        EXPECT_TRUE(landedAt.empty()) << "still on its way";
        Run(4);
        ASSERT_EQ(landedAt.size(), 1u);
        EXPECT_NEAR(landedAt[0], expected, 1);
        EXPECT_TRUE(Near(landedWhere[0], {700, 1500, 0}));
    }
}

TEST_F(CollectablesTest, ChangingTheEndBeforeTheFlightRetargetsTheIcon) {
    // The created callback runs before the flight starts, so the new end replaces the one given to
    // Collect.
    Fly(1, {100, 100, 0}, {700, 1500, 0}, [](ICollectable& icon) { icon.ChangeEndValue({200, 300}); });
    Run(90);
    ASSERT_EQ(landedWhere.size(), 1u);
    EXPECT_TRUE(Near(landedWhere[0], {200, 300, 0}));
}

TEST_F(CollectablesTest, FiveIconsSpawnAFrameApartAndTheLastCreatedLandsFirst) {
    int created = 0;
    // The delays run backwards from 0.4 s for the first icon to 0 for the fifth. Icon n, counted
    // from 0, spawns at frame n and lands at n + 60 + 6 * (4 - n), that is 84, 79, 74, 69 and 64,
    // so the landing order is reversed.
    Fly(5, {}, {500, 500, 0}, [&created](ICollectable& icon) { icon.SetDelay(0.1f * (4 - created++)); });
    Run(1);
    EXPECT_LT(created, 5) << "spread over frames";
    Run(120);
    ASSERT_EQ(landedAt.size(), 5u);
    EXPECT_NEAR(landedAt.front(), 4 + 60, 1) << "the last created, a second after it was spawned";
    EXPECT_NEAR(landedAt.back(), 84, 1) << "the first created, 0.4 s later still";
}

TEST_F(CollectablesTest, AfterWarmUpAFlyInCreatesNoObjects) {
    const std::size_t before = ObjectCount();
    for (int round = 0; round < 3; ++round) {
        Fly(5, {}, {500, 500, 0});
        // Thirty frames are enough to spawn all five, but none has landed yet, so this check sees
        // the icons while they are out of the pool.
        Run(30);
        EXPECT_EQ(ObjectCount(), before) << "round " << round << " in flight";
        Run(60);
        EXPECT_EQ(ObjectCount(), before) << "round " << round << " landed";
    }
    EXPECT_EQ(landedAt.size(), 15u);
    // The two fifteens are separate facts: three rounds of five landings, and the number of
    // instances the pool holds. With the object count unchanged throughout, the pool did not grow
    // to reach it.
    EXPECT_EQ(CollectableManager::Pools()->Instances("RewardCollectable").size(), 15u);
}

// Repeats the same fly-in so that a return to the pool which works just once is noticed: landings
// add up to 2, 4 and 6, while the visible icons must drop to 0 after each round.
TEST_F(CollectablesTest, AnIconTakenFromItsPoolAgainStillGoesBackWhenItLands) {
    const auto shownIcons = [this] {
        int shown = 0;
        for (auto* icon : canvas->GetComponentsInChildren<game::RewardCollectable>())
            shown += icon->GetGameObject().ActiveInHierarchy();
        return shown;
    };
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        Fly(2, {}, {500, 500, 0});
        Run(30);
        EXPECT_EQ(shownIcons(), 2) << "in flight";
        Run(60);
        EXPECT_EQ(landedAt.size(), static_cast<std::size_t>(2 * round));
        EXPECT_EQ(shownIcons(), 0) << "none left parked where they landed";
    }
}

// With the default service an icon has completed before the created callback sees it, so a delay
// or new end set there comes too late to matter. The trace also shows that one icon goes through
// all three callbacks before the next begins.
TEST_F(CollectablesTest, TheDefaultServiceLandsEachIconBeforeItIsCreatedAndNoneAskedDoesNothing) {
    struct Row {
        const char* name;
        bool dummy;
        int count;
        std::vector<std::string> trace;
    };
    const Row rows[] = {
        {"the default service, two icons",
         true,
         2,
         {"initialised", "completed", "created", "initialised", "completed", "created"}},
        {"the default service, none", true, 0, {}},
        {"the scene's spawner, none", false, 0, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.dummy) {
            CollectableService::Reset();
        } else {
            CollectableService::Initialize(spawner);
        }
        std::vector<std::string> trace;
        // The three callbacks are passed in the order completed, created, initialised, which is
        // not the order in which they run.
        framework::CoroutineManager::StartCoroutine(CollectableService::Current().Collect(
            "RewardCollectable", {}, {}, "", row.count,
            [&trace](ICollectable&) { trace.push_back("completed"); },
            [&trace](ICollectable&) { trace.push_back("created"); },
            [&trace](ICollectable&) { trace.push_back("initialised"); }));
        Run(90);
        EXPECT_EQ(trace, row.trace);
    }
}

TEST_F(CollectablesTest, IconsThatLandAtOnceAskForNoPictureSoALateTableWritesIntoNothing) {
    SlowIconTable table;
    table.Register();
    struct Row {
        const char* name;
        std::function<void()> install;
        std::size_t loads;
    };
    // The same three coins ask for no picture from the default service, but for one per icon from
    // the spawner.
    const Row rows[] = {
        {"the default service", [] { CollectableService::Reset(); }, 0},
        {"the scene's spawner", [this] { CollectableService::Initialize(spawner); }, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        table.loads.clear();
        row.install();
        Make<game::CoinReward>(3)->Move({}, nullptr);
        // Icons spawn one frame apart, so three frames bring out all three and their requests.
        Run(3);
        EXPECT_EQ(table.loads.size(), row.loads);
        // The answers arrive while the spawner's icons are still in the air. The 90 frames after
        // this let them land before the next row swaps the service.
        for (std::size_t i = 0; i < table.loads.size(); ++i) table.Finish(i, {});
        Run(90);
    }
}

TEST_F(CollectablesTest, AnIconWithNoPoolLandsAtOnceWithALine) {
    int landed = 0, created = 0;
    // The fourth argument names a pool that does not exist. Both callbacks must still run for both
    // icons, or a caller waiting for its landings would wait forever.
    framework::CoroutineManager::StartCoroutine(CollectableService::Current().Collect(
        "RewardCollectable", {}, {}, "GoldenCollectable", 2, [&landed](ICollectable&) { ++landed; },
        [&created](ICollectable&) { ++created; }, {}));
    // Three frames are far below the 60 an ordinary icon needs, so these landings cannot come from
    // a flight.
    Run(3);
    EXPECT_EQ(landed, 2);
    EXPECT_EQ(created, 2);
    EXPECT_TRUE(Logged("GoldenCollectable"));
}

// Building the second spawner makes it the current one. Destroying the older must leave the
// service and the static pools alone; destroying the one in use has to clear the pools and bring
// back the default.
TEST_F(CollectablesTest, ADestroyedSpawnerPutsTheDefaultBackOnlyWhenItWasTheOneInUse) {
    auto* older = spawner;
    CollectableManager* newer = game::BuildCollectableManager(nullptr, &canvas->Transform());
    Frame();
    framework::PoolManager* newerPools = CollectableManager::Pools();
    ASSERT_NE(newerPools, nullptr);
    engine::Destroy(&older->GetGameObject());
    Frame();
    EXPECT_EQ(&CollectableService::Current(), newer);
    EXPECT_EQ(CollectableManager::Pools(), newerPools) << "the newer spawner keeps its pools";

    engine::Destroy(&newer->GetGameObject());
    Frame();
    EXPECT_NE(dynamic_cast<game::DummyCollectableManager*>(&CollectableService::Current()), nullptr);
    EXPECT_EQ(CollectableManager::Pools(), nullptr);
    int landed = 0;
    Make<game::CoinReward>(3)->Move({}, [&landed](game::Reward&) { ++landed; });
    // Checked without stepping a frame: all three landings happen inside Move itself.
    EXPECT_EQ(landed, 3) << "without a spawner the icons land at once";
}

TEST_F(CollectablesTest, CountersShowWhatLandsWithOrWithoutACounterText) {
    auto* coins = MakeCollector<game::CoinCollector>(120, {});
    auto* bare = MakeCollector<game::DefaultCollector>(0, {}, false);
    Settle();
    struct Row {
        const char* name;
        game::Collector* collector;
        std::function<void(game::Collector&)> change;
        int amount;
    };
    // The rows build on one another: 120 + 50 gives 170, then 30 replaces it and is the text read
    // at the end. Without a counter the amount stays 0, yet ValueChanged is still raised once per
    // change.
    const Row rows[] = {
        {"add 50 to 120", coins, [](game::Collector& c) { c.AddValue(50, true); }, 170},
        {"set 30", coins, [](game::Collector& c) { c.SetValue(30, false); }, 30},
        {"no counter: add", bare, [](game::Collector& c) { c.AddValue(50, true); }, 0},
        {"no counter: set", bare, [](game::Collector& c) { c.SetValue(9, true); }, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        valueChanges = 0;
        row.change(*row.collector);
        EXPECT_EQ(valueChanges, 1);
        // AddValue with true may animate the number, so it gets a second to settle before the
        // amount is read.
        Run(60);
        EXPECT_EQ(row.collector->Amount(), row.amount);
    }
    EXPECT_EQ(coins->counter->GetText(), "30");
}

TEST_F(CollectablesTest, RewardsFlyToTheirHudCountersWhichGrowAsTheIconsLand) {
    auto* app = engine::GameObject::Create("App")->AddComponent<game::App>();
    auto* coins = MakeCollector<game::CoinCollector>(120, {300, 800});
    auto* hints = MakeCollector<game::DefaultCollector>(3, {-300, 800});
    app->coinCollector = coins;
    app->hintCollector = hints;
    Settle();

    auto coinReward = Make<game::CoinReward>(30);
    // Execute credits the reward without moving the counter, which still reads 120 below; the
    // display changes when icons land.
    coinReward->Execute(false);
    int coinArrivals = 0;
    coinReward->Move({}, [&coinArrivals](game::Reward&) { ++coinArrivals; });
    Run(45);
    EXPECT_EQ(coins->Amount(), 120) << "nothing landed yet";
    Run(60);
    // Thirty coins travel as five icons, but the counter receives the full 30 in one change, not a
    // share from each icon.
    EXPECT_EQ(coinArrivals, 5);
    EXPECT_EQ(coins->Amount(), 150) << "the whole amount, once";
    EXPECT_EQ(valueChanges, 1);

    valueChanges = 0;
    auto hintReward = Make<game::HintReward>(2);
    // Has to precede Move, because a landing hint icon sets the counter to the stock in the user
    // record rather than adding to what is shown. Two icons therefore set the same 5 twice.
    hintReward->Execute(false);
    hintReward->Move({}, nullptr);
    Run(120);
    EXPECT_EQ(hints->Amount(), 5) << "the record's stock";
    EXPECT_EQ(valueChanges, 2) << "set at every arrival";

    landedWhere.clear();
    // Old lines are dropped so that the message about the life counter must come from the move
    // below.
    logs.clear();
    int lifeArrivals = 0;
    Make<game::LifeReward>(1)->Move({400, 400, 0}, [&lifeArrivals](game::Reward&) { ++lifeArrivals; });
    Run(90);
    EXPECT_EQ(lifeArrivals, 1) << "no life counter: the icon still lands, at the zero point";
    EXPECT_TRUE(Logged("shows no life counter"));
}

// The scene changes after 20 frames, before any icon can have landed. The overall completion must
// still run exactly once so that whoever waits on the move can go on, while the coins' landing
// handler must not run at all.
TEST_F(CollectablesTest, LeavingTheSceneMidFlightEndsTheMoveAndRunsNoLanding) {
    engine->Scenes().Register("Elsewhere", [](engine::Scene&) {});
    int completed = 0, arrivals = 0;
    auto coins = std::make_shared<CountedCoins>();
    coins->Amount = 5;
    coins->arrivals = &arrivals;
    game::RewardManager::MoveRewards({coins, Make<game::HintReward>(2)}, {}, [&completed] { ++completed; });
    Run(20);
    engine->Scenes().LoadScene("Elsewhere");
    // Runs well past the time the icons would have needed, so a late landing would show up in
    // arrivals.
    Run(120);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(arrivals, 0);
}

}  // namespace
}  // namespace game_test
