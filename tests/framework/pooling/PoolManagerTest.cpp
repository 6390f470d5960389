/*
 * Checks the life of pooled instances: how PoolManager creates them from its entries, hands them
 * out, takes them back and reacts to bad input. Two small components, one plain and one for UI,
 * count how often they are released. MakePool builds a pool that is already filled, Get takes an
 * instance out, and Destruct on the instance is the usual way back in. The tests then look at the
 * active flag, the parent and the release count to see whether an instance was returned, left
 * alone or destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/StaticState.h"
#include "framework/pooling/PoolManager.h"
#include "framework/pooling/PooledComponent.h"
#include "framework/pooling/PooledUIComponent.h"
#include "support/EngineFixture.h"

using namespace framework;

namespace {

// Counts the release hook, which tells a real return to the pool from an instance that was merely
// deactivated.
class Item : public PooledComponent {
public:
    int released = 0;

protected:
    void OnReleased(PoolManager&) override { ++released; }
};

// The same counter on the UI base class, whose behaviour without a pool is tested separately.
class Widget : public PooledUIComponent {
public:
    int released = 0;

protected:
    void OnReleased(PoolManager&) override { ++released; }
};

// The name passes on to the instances, which lets a test see which template one was made from.
engine::Prefab ItemPrefab(const std::string& name = "Item") {
    return engine::Prefab(name, [](engine::GameObject& root) { root.AddComponent<Item>(); });
}
engine::Prefab WidgetPrefab() {
    return engine::Prefab("Widget", [](engine::GameObject& root) { root.AddComponent<Widget>(); });
}

class PoolManagerTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        StaticState::ResetAll();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        StaticState::ResetAll();
    }

    // Built as a scene would build it: the entries are in place when the pool is created.
    PoolManager* MakePool(std::vector<PooledItemData> items) {
        // The scope closes when the function returns, after SetItems, so the caller receives a
        // pool that has already been filled.
        engine::Engine::BuildScope scope(*engine);
        auto* pool = engine::GameObject::Create("Pool")->AddComponent<PoolManager>();
        pool->SetItems(std::move(items));
        return pool;
    }
    // Destruction that was only requested takes effect during a frame, so tests run one before
    // asking whether an object is still alive.
    void Frame() { engine->Step(engine::Engine::FrameInterval); }
};

TEST_F(PoolManagerTest, AnEntryWithoutInstancesMakesNoPool) {
    // The three entries have a count of 0, the switch in the last field set, and a prefab without
    // content; each of these alone is enough to make no pool.
    PoolManager* pool = MakePool({{"empty", 0, ItemPrefab(), true, false},
                                  {"off", 3, ItemPrefab(), true, true},
                                  {"none", 3, engine::Prefab(), true, false}});
    for (const char* id : {"empty", "off", "none"}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(pool->Get(id), nullptr);
        // Asking again must give the same answer, so a failed request may not leave a pool behind.
        EXPECT_EQ(pool->Get(id), nullptr);
        EXPECT_TRUE(Logged(engine::LogType::Warning, std::string("no pool has the id \"") + id + "\""));
    }
    EXPECT_EQ(pool->GetGameObject().ChildCount(), 0u);
}

TEST_F(PoolManagerTest, AFixedPoolRunsOutAndHandsBackTheReleasedInstance) {
    PoolManager* pool = MakePool({{"item", 2, ItemPrefab(), false, false}});
    auto* first = pool->Get<Item>("item");
    auto* second = pool->Get<Item>("item");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(pool->Get("item"), nullptr);
    // For an instance that has a pool, Destruct means going back: it is switched off and kept, not
    // destroyed.
    second->Destruct(false);
    EXPECT_FALSE(second->GetGameObject().ActiveSelf());
    EXPECT_EQ(second->released, 1);
    EXPECT_EQ(pool->Get<Item>("item"), second);
    EXPECT_TRUE(second->IsDestroyed()) << "the pool does not clear the flag when it hands it out again";
}

TEST_F(PoolManagerTest, AGrowingPoolAddsOneAndReusesInCreationOrder) {
    PoolManager* pool = MakePool({{"item", 2, ItemPrefab(), true, false}});
    std::vector<Item*> taken;
    for (int i = 0; i < 3; ++i) taken.push_back(pool->Get<Item>("item"));
    // Two instances were made at the start, and the third request found both out and added exactly
    // one.
    ASSERT_EQ(pool->Instances("item").size(), 3u);
    EXPECT_NE(taken[2], nullptr);
    engine::GameObject* elsewhere = engine::GameObject::Create("Elsewhere");
    // Moved away from the pool so that the parent check below shows Release putting them back
    // under it.
    for (Item* item : taken) item->GetGameObject().SetParent(elsewhere);
    // Released out of order; handed out again by creation order, not by release order.
    taken[2]->Destruct(false);
    taken[0]->Destruct(false);
    taken[1]->Destruct(false);
    for (Item* item : taken) {
        EXPECT_FALSE(item->GetGameObject().ActiveSelf());
        EXPECT_EQ(item->GetGameObject().Parent(), &pool->GetGameObject());
    }
    EXPECT_EQ(pool->Get<Item>("item"), taken[0]);
    EXPECT_EQ(pool->Get<Item>("item"), taken[1]);
    EXPECT_EQ(pool->Get<Item>("item"), taken[2]);
    EXPECT_EQ(pool->Instances("item").size(), 3u) << "no growth while released instances were there";
}

TEST_F(PoolManagerTest, TwoEntriesWithOneIdShareAListAndTheFirstEntryGrowsIt) {
    PoolManager* pool =
        MakePool({{"fx", 1, ItemPrefab("Small"), true, false}, {"fx", 2, ItemPrefab("Large"), false, false}});
    // The entries are merged in their order, giving Small, Large, Large. The variable is a copy,
    // so it does not follow the growth further down.
    const auto instances = pool->Instances("fx");
    ASSERT_EQ(instances.size(), 3u);
    EXPECT_EQ(instances[0]->PooledObject().Name(), "Small");
    EXPECT_EQ(instances[1]->PooledObject().Name(), "Large");
    for (int i = 0; i < 3; ++i) pool->Get("fx");
    // All three are out, so this one is new. It follows the first entry, both its template and its
    // permission to grow, although the second entry forbids growth.
    IPooledComponent* grown = pool->Get("fx");
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(grown->PooledObject().Name(), "Small");
}

TEST_F(PoolManagerTest, DestructingAPooledWidgetReportsNotQuitting) {
    PoolManager* pool = MakePool({{"widget", 1, WidgetPrefab(), false, false}});
    auto* widget = pool->Get<Widget>("widget");
    ASSERT_NE(widget, nullptr);
    std::vector<bool> flags;
    widget->Destructed.Subscribe([&](BaseComponent&, bool isQuit) { flags.push_back(isQuit); });
    // The true passed in says that the application is quitting, but a widget that goes back to its
    // pool reports false to its subscribers.
    widget->Destruct(true);
    EXPECT_EQ(flags, std::vector<bool>{false});
    EXPECT_TRUE(widget->IsDestroyed());
    Frame();
    EXPECT_TRUE(widget->IsAlive()) << "returned, not destroyed";
}

TEST_F(PoolManagerTest, AWidgetWithoutAPoolIsOnlyMarkedDestroyed) {
    auto* widget = engine::GameObject::Create("Loose")->AddComponent<Widget>();
    int destructed = 0;
    widget->Destructed.Subscribe([&](BaseComponent&, bool) { ++destructed; });
    // Without a pool the event is raised and the flag set, but the object stays alive and active
    // and the release hook is not called.
    widget->Destruct(false);
    Frame();
    EXPECT_TRUE(widget->IsAlive());
    EXPECT_TRUE(widget->GetGameObject().ActiveSelf());
    EXPECT_TRUE(widget->IsDestroyed());
    EXPECT_EQ(destructed, 1);
    EXPECT_EQ(widget->released, 0);
}

TEST_F(PoolManagerTest, ReleasingWhileThePoolIsTornDownLeavesTheInstanceButTellsIt) {
    PoolManager* pool = MakePool({{"item", 1, ItemPrefab(), false, false}});
    auto* item = pool->Get<Item>("item");
    engine::GameObject* elsewhere = engine::GameObject::Create("Elsewhere");
    item->GetGameObject().SetParent(elsewhere);
    // The pool is now on its way out but still exists until the next frame, and the item is
    // released in that gap.
    pool->Destruct(false);
    item->Destruct(false);
    // A pool being torn down neither takes the instance back under itself nor switches it off, as
    // it would otherwise go down with the pool; only the hook runs.
    EXPECT_EQ(item->GetGameObject().Parent(), elsewhere);
    EXPECT_TRUE(item->GetGameObject().ActiveSelf());
    EXPECT_EQ(item->released, 1);
    Frame();
    EXPECT_TRUE(item->IsAlive()) << "it was not under the pool when the pool went";
    // With the pool gone the instance is destroyed like any other object.
    item->Destruct(false);
    Frame();
    // This time Destruct really removed the object, so its parent has no child left.
    EXPECT_EQ(elsewhere->ChildCount(), 0u);
}

TEST_F(PoolManagerTest, TheTypeIsCheckedBeforeTheInstanceIsHandedOut) {
    PoolManager* pool = MakePool({{"item", 1, ItemPrefab(), true, false}});
    // The entry may grow, yet a request for the wrong type must neither add an instance nor use up
    // the one that is there.
    EXPECT_EQ(pool->Get<Widget>("item"), nullptr);
    EXPECT_TRUE(Logged(engine::LogType::Warning, "not the type asked for"));
    ASSERT_EQ(pool->Instances("item").size(), 1u);
    EXPECT_FALSE(pool->Instances("item")[0]->PooledObject().ActiveSelf()) << "not activated";
    EXPECT_NE(pool->Get<Item>("item"), nullptr) << "still there for the right type";
}

TEST_F(PoolManagerTest, BadEntriesAndRequestsAreLoggedAndTheFrameLoopRunsOn) {
    engine::Prefab bare("Bare", [](engine::GameObject&) {});
    PoolManager* pool = MakePool({{"bare", 3, bare, true, false}, {"item", 1, ItemPrefab(), false, false}});
    EXPECT_TRUE(Logged(engine::LogType::Warning, "has no pooled component on its root"));
    // The single child is the instance of the item entry.
    EXPECT_EQ(pool->GetGameObject().ChildCount(), 1u) << "the broken template left nothing behind";
    EXPECT_EQ(pool->Get("bare"), nullptr);
    EXPECT_EQ(pool->Get("missing"), nullptr);
    EXPECT_TRUE(Logged(engine::LogType::Warning, "no pool has the id \"missing\""));

    auto* stray = engine::GameObject::Create("Stray")->AddComponent<Item>();
    // The id names no pool of this manager, so Release logs a warning and does not call the hook.
    stray->SetPoolID("nowhere");
    pool->Release(*stray);
    EXPECT_TRUE(Logged(engine::LogType::Warning, "this manager has no such pool"));
    EXPECT_EQ(stray->released, 0);
    Frame();
    EXPECT_NE(pool->Get("item"), nullptr);
}

TEST_F(PoolManagerTest, NothingIsHandedOutBeforeThePoolsAreFilled) {
    PoolManager* pool;
    {
        engine::Engine::BuildScope scope(*engine);
        pool = engine::GameObject::Create("Pool")->AddComponent<PoolManager>();
        // With this off, closing the scope does not fill the pools; that is left to Initialize.
        pool->SetInitOnAwake(false);
        pool->SetItems({{"item", 1, ItemPrefab(), false, false}});
    }
    EXPECT_EQ(pool->Get("item"), nullptr);
    pool->Initialize();
    // The second call must not add another set of instances.
    pool->Initialize();
    EXPECT_EQ(pool->Instances("item").size(), 1u) << "filled once";
    EXPECT_NE(pool->Get("item"), nullptr);
}

TEST_F(PoolManagerTest, AllReleaseGivesBackOnlyWhatIsOut) {
    PoolManager* pool =
        MakePool({{"a", 2, ItemPrefab(), false, false}, {"b", 1, ItemPrefab(), false, false}});
    auto* a = pool->Get<Item>("a");
    auto* b = pool->Get<Item>("b");
    pool->AllRelease();
    EXPECT_EQ(a->released, 1);
    EXPECT_EQ(b->released, 1);
    // Get hands out in creation order, so the second instance was never taken, and AllRelease must
    // not run its hook. The list holds interface pointers, hence the cast.
    EXPECT_EQ(dynamic_cast<Item*>(pool->Instances("a")[1])->released, 0);
}

}  // namespace
