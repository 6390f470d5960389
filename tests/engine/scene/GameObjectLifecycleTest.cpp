/*
 * Checks the order and timing of component hooks from creation to destruction, along with lookups
 * and changes in the object hierarchy. Probe components append each hook they receive to a shared
 * journal, and tests compare it with the expected sequence, often clearing it first to leave out
 * setup hooks. Awake and OnEnable come at once on an active object, Start waits for the next
 * frame, and Destroy takes effect at the frame's end. The journal must stay in place until the
 * engine is torn down, since that too can run hooks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Points at the running test's journal, so that probes can reach it without being handed a
// reference. It is null between tests, when Note does nothing.
std::vector<std::string>* g_journal = nullptr;

// Records every hook it receives as "<tag>.<hook>".
class Probe : public Component {
public:
    explicit Probe(std::string tag, int order = 0) : _tag(std::move(tag)), _order(order) {}
    // Lower values run first; probes that don't ask for an order use 0.
    int ExecutionOrder() const override { return _order; }
    // Optional extra work for a test, run after the hook has been noted, so the journal shows the
    // hook before its effects.
    std::function<void()> onUpdate;
    std::function<void()> onDestroy;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnApplicationQuit() override { Note("Quit"); }
    void OnApplicationFocus(bool focused) override { Note(focused ? "Focus" : "Blur"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
    void OnDestroy() override {
        Note("OnDestroy");
        if (onDestroy) onDestroy();
    }

private:
    void Note(const char* hook) {
        if (g_journal) g_journal->push_back(_tag + "." + hook);
    }
    std::string _tag;
    int _order;
};

// Fails in every Update, to show that the exception stays with this component.
class Thrower : public Component {
protected:
    void Update() override { throw std::runtime_error("boom"); }
};

class LifecycleTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        g_journal = &journal;
    }
    // The base class goes first because its teardown may still run hooks, which write to the
    // journal. Only then is the pointer cleared.
    void TearDown() override {
        EngineFixture::TearDown();
        g_journal = nullptr;
    }
    std::vector<std::string> journal;
};

// Start appears once, just before the first Update, and not at creation.
TEST_F(LifecycleTest, HooksRunInFrameOrder) {
    auto* go = GameObject::Create("A");
    go->AddComponent<Probe>("a");
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    journal.clear();
    engine->StepFrames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate", "a.Update", "a.LateUpdate"}));
}

// The components are added in the order late, early, plain, but woken by execution order: -1000,
// 0, 10. Each one gets its OnEnable right after its own Awake, before the next component wakes.
TEST_F(LifecycleTest, BuildRunsAwakeByExecutionOrderThenCreation) {
    Prefab prefab("Thing", [](GameObject& root) {
        root.AddComponent<Probe>("late", 10);
        GameObject::Create("child", &root)->AddComponent<Probe>("early", -1000);
        root.AddComponent<Probe>("plain");
        EXPECT_TRUE(g_journal->empty()) << "no hook runs inside the builder";
    });
    Instantiate(prefab);
    EXPECT_EQ(journal, (std::vector<std::string>{"early.Awake", "early.OnEnable", "plain.Awake", "plain.OnEnable",
                                                 "late.Awake", "late.OnEnable"}));
    journal.clear();
    engine->Step(Engine::FrameInterval);
    // Start follows the same execution order as Awake.
    EXPECT_EQ(journal[0], "early.Start");
}

TEST_F(LifecycleTest, DestroyDuringUpdateIsDeferredToTheEndOfTheFrame) {
    auto* victim = GameObject::Create("victim");
    auto* probe = victim->AddComponent<Probe>("v");
    auto* child = GameObject::Create("child", victim);
    Ref<GameObject> victimRef(victim), childRef(child);
    Ref<Probe> probeRef(probe);
    // Order -1 puts the killer's Update ahead of the victim's, so the victim is already pending
    // when its turn comes in that frame.
    auto* killer = GameObject::Create("killer")->AddComponent<Probe>("k", -1);
    // Gets Start and the first updates out of the way, so that the journal below holds just the
    // frame with the destroy.
    engine->Step(Engine::FrameInterval);
    journal.clear();

    killer->onUpdate = [&] {
        Destroy(victim);
        EXPECT_TRUE(victim->IsPendingDestroy());
        EXPECT_TRUE(victimRef) << "still alive until the frame ends";
    };
    engine->Step(Engine::FrameInterval);
    EXPECT_EQ(journal, (std::vector<std::string>{"k.Update", "k.LateUpdate", "v.OnDisable", "v.OnDestroy"}))
        << "a pending object gets no more updates";
    // All three references turn empty together: destroying the object takes its child and its
    // components along.
    EXPECT_FALSE(victimRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(probeRef);
    EXPECT_EQ(engine->ActiveScene().FindRoot("victim"), nullptr);
}

TEST_F(LifecycleTest, NoHookRunsAfterOnDestroy) {
    auto* go = GameObject::Create("A");
    auto* probe = go->AddComponent<Probe>("a");
    engine->Step(Engine::FrameInterval);
    // Switches the object off and on from inside OnDestroy, which would normally call OnDisable
    // and OnEnable. Neither may reach a component that has been told of its end.
    probe->onDestroy = [go] {
        go->SetActive(false);
        go->SetActive(true);
    };
    Destroy(go);
    engine->StepFrames(2);
    // Drops everything before OnDestroy, so the comparison covers just that hook and what came
    // after it.
    journal.erase(journal.begin(), std::find(journal.begin(), journal.end(), "a.OnDestroy"));
    EXPECT_EQ(journal, (std::vector<std::string>{"a.OnDestroy"}));
}

// The hooks run and the reference turns empty inside the call, before any frame is stepped. The
// step at the end takes the engine through a frame with the object already destroyed.
TEST_F(LifecycleTest, DestroyImmediateRunsHooksAtOnceAndFreesLater) {
    auto* go = GameObject::Create("A");
    go->AddComponent<Probe>("a");
    Ref<GameObject> ref(go);
    journal.clear();
    DestroyImmediate(go);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.OnDisable", "a.OnDestroy"}));
    EXPECT_FALSE(ref);
    engine->Step(Engine::FrameInterval);
}

// The component can still be found until the frame ends; afterwards the lookup gives null while
// the object itself lives on.
TEST_F(LifecycleTest, DestroyingAComponentKeepsItsObject) {
    auto* go = GameObject::Create("A");
    auto* probe = go->AddComponent<Probe>("a");
    Ref<Probe> ref(probe);
    Destroy(probe);
    EXPECT_EQ(go->GetComponent<Probe>(), probe) << "gone only at the end of the frame";
    engine->Step(Engine::FrameInterval);
    EXPECT_FALSE(ref);
    EXPECT_EQ(go->GetComponent<Probe>(), nullptr);
    EXPECT_TRUE(Ref<GameObject>(go));
}

// The child is active itself but sits under an inactive parent, so its hooks follow the parent's
// state. Start never comes, because the parent is switched off again before the first frame.
TEST_F(LifecycleTest, ActivationReachesTheActiveSubtree) {
    auto* parent = GameObject::Create("P");
    parent->SetActive(false);
    auto* child = GameObject::Create("C", parent);
    child->AddComponent<Probe>("c");
    EXPECT_TRUE(journal.empty()) << "Awake waits for first activation";
    EXPECT_FALSE(child->ActiveInHierarchy());
    parent->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    journal.clear();
    parent->SetActive(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"c.OnDisable"}));
    engine->Step(Engine::FrameInterval);
    EXPECT_EQ(journal, (std::vector<std::string>{"c.OnDisable"})) << "no Start or Update while inactive";
}

// Start is put off and not lost: it runs in the first frame after the component is enabled.
TEST_F(LifecycleTest, DisabledComponentSkipsStartUntilEnabled) {
    auto* probe = GameObject::Create("A")->AddComponent<Probe>("a");
    probe->SetEnabled(false);
    engine->Step(Engine::FrameInterval);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.Start"), 0);
    probe->SetEnabled(true);
    engine->Step(Engine::FrameInterval);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.Start"), 1);
}

// Bad is created before Good and both have the default order, so Good's two updates show that the
// loop goes on after each exception.
TEST_F(LifecycleTest, ThrowingHookIsLoggedWithPathAndOthersRun) {
    auto* parent = GameObject::Create("Root");
    GameObject::Create("Bad", parent)->AddComponent<Thrower>();
    GameObject::Create("Good")->AddComponent<Probe>("good");
    engine->StepFrames(2);
    EXPECT_TRUE(Logged(LogType::Exception, "Update of Root/Bad"));
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "good.Update"), 2);
}

// The hidden probe was awake before its object was switched off, so it still gets OnDestroy. It
// gets no OnDisable at the end because that already came with SetActive(false), and focus, pause
// and quit hooks pass it by.
TEST_F(LifecycleTest, ApplicationHooksReachActiveComponentsAndQuitEndsTheRun) {
    GameObject::Create("A")->AddComponent<Probe>("a");
    auto* hidden = GameObject::Create("Hidden");
    hidden->AddComponent<Probe>("hidden");
    hidden->SetActive(false);
    engine->Step(Engine::FrameInterval);
    journal.clear();
    engine->SetFocus(false);
    engine->SetPause(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Blur", "a.Pause"}));
    journal.clear();
    // Only asks for the end: the next frame still runs Update and LateUpdate before the quit
    // hooks.
    engine->RequestQuit();
    engine->Step(Engine::FrameInterval);
    EXPECT_TRUE(engine->HasQuit());
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Update", "a.LateUpdate", "a.Quit", "a.OnDisable", "a.OnDestroy",
                                                 "hidden.OnDestroy"}))
        << "quit hooks after the frame, then every object goes";
}

// The default search finds a and kept, although kept has been moved out of the normal scene.
// Passing true adds the hidden one.
TEST_F(LifecycleTest, FindsObjectsOfTypeAcrossScenesAndInactiveOnRequest) {
    GameObject::Create("A")->AddComponent<Probe>("a");
    auto* kept = GameObject::Create("Kept");
    kept->AddComponent<Probe>("kept");
    DontDestroyOnLoad(kept);
    auto* hidden = GameObject::Create("Hidden");
    hidden->AddComponent<Probe>("hidden");
    hidden->SetActive(false);
    EXPECT_EQ(engine->FindObjectsOfType<Probe>().size(), 2u);
    EXPECT_EQ(engine->FindObjectsOfType<Probe>(true).size(), 3u);
}

TEST_F(LifecycleTest, HierarchyFindSiblingsAndReparent) {
    auto* root = GameObject::Create("Root");
    auto* a = GameObject::Create("A", root);
    auto* b = GameObject::Create("B", root);
    auto* deep = GameObject::Create("Deep", b);
    // The path given to Find starts below the object it is called on, whereas Path begins with the
    // root's own name.
    EXPECT_EQ(root->Find("B/Deep"), deep);
    EXPECT_EQ(root->Find("B/Nope"), nullptr);
    EXPECT_EQ(deep->Path(), "Root/B/Deep");
    b->SetAsFirstSibling();
    EXPECT_EQ(root->Child(0), b);
    // Moving B to the front shifts A from index 0 to 1.
    EXPECT_EQ(a->SiblingIndex(), 1);
    deep->SetParent(a);
    EXPECT_EQ(deep->Parent(), a);
    EXPECT_EQ(b->ChildCount(), 0u);
    // Deep is by now below A and so below Root; making it Root's parent would close a loop, which
    // is refused.
    EXPECT_THROW(root->SetParent(deep), std::invalid_argument);
}

}  // namespace
