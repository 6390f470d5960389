/*
 * Checks how a widget gains a Canvas and a GraphicRaycaster of its own when its sorting is
 * overridden, and how it loses them again. Turning the override off does not remove them at once:
 * a coroutine on the runner does it a frame later, and turning the override on in the meantime
 * calls that off. The tests therefore step frames after a change before they look at the
 * components. The last one covers alpha and raycast blocking, which go through a CanvasGroup
 * instead.
 */
#include <gtest/gtest.h>

#include "framework/core/CoroutineManager.h"
#include "framework/core/StaticState.h"
#include "framework/ui/DefaultUIComponent.h"
#include "support/EngineFixture.h"

using namespace framework;
using engine::ui::Canvas;
using engine::ui::GraphicRaycaster;

namespace {

const char* const NotInitialized = "Coroutine Manager is not initialized.";

// An empty component that gives CoroutineManager an object to run its coroutines on.
class Runner : public engine::Component {};

class BaseUIComponentTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        StaticState::ResetAll();
        // The runner is registered after the reset, so the reset cannot drop it again.
        CoroutineManager::Initialize(*engine::GameObject::Create("Runner")->AddComponent<Runner>());
        widget = engine::GameObject::Create("Widget")->AddComponent<DefaultUIComponent>();
    }
    void TearDown() override {
        StaticState::ResetAll();
        EngineFixture::TearDown();
    }
    void Frame() { engine->Step(engine::Engine::FrameInterval); }
    // Looks the component up on every call instead of keeping a pointer, so a removed canvas reads
    // as null.
    Canvas* NestedCanvas() const { return widget->GetGameObject().GetComponent<Canvas>(); }
    GraphicRaycaster* Raycaster() const { return widget->GetGameObject().GetComponent<GraphicRaycaster>(); }

    DefaultUIComponent* widget = nullptr;
};

TEST_F(BaseUIComponentTest, OverrideSortingAddsAndLaterRemovesTheCanvas) {
    // Setting an order is enough to turn the override on; no separate call is needed.
    widget->SetSortingOrder(7);
    ASSERT_NE(NestedCanvas(), nullptr);
    ASSERT_NE(Raycaster(), nullptr);
    EXPECT_TRUE(NestedCanvas()->OverrideSorting());
    EXPECT_EQ(widget->SortingOrder(), 7);
    widget->SetOverrideSorting(false);
    EXPECT_NE(NestedCanvas(), nullptr) << "removed one frame later";
    // Two frames cover the one-frame wait and the removal that follows it.
    Frame();
    Frame();
    EXPECT_EQ(NestedCanvas(), nullptr);
    EXPECT_EQ(Raycaster(), nullptr);
    EXPECT_EQ(widget->SortingOrder(), 0);
}

TEST_F(BaseUIComponentTest, OffAndOnWithinAFrameKeepsCanvasRaycasterAndOrder) {
    widget->SetSortingOrder(5);
    Canvas* canvas = NestedCanvas();
    GraphicRaycaster* raycaster = Raycaster();
    widget->SetOverrideSorting(false);
    widget->SetOverrideSorting(true);
    Frame();
    Frame();
    // Comparing pointers shows that the same components were kept, not removed and added again,
    // which is also why the order of 5 survives.
    EXPECT_EQ(NestedCanvas(), canvas);
    EXPECT_EQ(Raycaster(), raycaster);
    EXPECT_EQ(widget->SortingOrder(), 5);
}

TEST_F(BaseUIComponentTest, OnlyOneRemovalRunsAtATime) {
    widget->SetSortingOrder(3);
    widget->SetOverrideSorting(false);
    widget->SetOverrideSorting(false);  // already off: nothing
    widget->SetOverrideSorting(true);
    widget->SetOverrideSorting(false);  // the first removal is still pending: no second one
    Frame();
    Frame();
    // The last call left the override off, yet the canvas stays: the turning on in between called
    // off the pending removal, and the later off did not start another.
    EXPECT_NE(NestedCanvas(), nullptr) << "the one pending removal saw the canvas wanted again";
}

TEST_F(BaseUIComponentTest, DestroyingTheWidgetWhileARemovalIsPendingIsSafe) {
    struct Row {
        const char* name;
        std::function<void(DefaultUIComponent&)> kill;
    };
    const std::vector<Row> rows = {
        {"Destruct", [](DefaultUIComponent& w) { w.Destruct(false); }},
        {"its parent destroyed", [](DefaultUIComponent& w) { engine::Destroy(w.GetGameObject().Parent()); }},
        {"an immediate destroy", [](DefaultUIComponent& w) { engine::DestroyImmediate(&w.GetGameObject()); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto* parent = engine::GameObject::Create("Parent");
        engine::Ref<engine::GameObject> parentRef(parent);
        auto* w = engine::GameObject::Create("Widget", parent)->AddComponent<DefaultUIComponent>();
        engine::Ref<DefaultUIComponent> ref(w);
        w->SetSortingOrder(2);
        w->SetOverrideSorting(false);
        // The widget goes while the removal coroutine still waits for its frame, so the coroutine
        // wakes to find its target gone.
        row.kill(*w);
        Frame();
        Frame();
        EXPECT_FALSE(ref);
        // In the second row the parent is already destroyed, so the reference is tested before it
        // is used.
        if (parentRef) engine::Destroy(parentRef.Get());
        Frame();
    }
}

TEST_F(BaseUIComponentTest, WithoutARunnerTheRedLineAppearsAndTheCanvasStays) {
    widget->SetSortingOrder(4);
    CoroutineManager::Stop();
    logs.clear();
    // With no runner the removal coroutine cannot start, so the call logs the message and the
    // canvas stays for good.
    widget->SetOverrideSorting(false);
    EXPECT_TRUE(Logged(engine::LogType::Info, NotInitialized));
    logs.clear();
    widget->SetOverrideSorting(false);
    EXPECT_TRUE(logs.empty()) << "a further off does nothing";
    Frame();
    Frame();
    EXPECT_NE(NestedCanvas(), nullptr);
}

TEST_F(BaseUIComponentTest, AnExistingCanvasIsAdoptedOnlyWhenSortingIsTurnedOn) {
    auto* placed = widget->GetGameObject().AddComponent<Canvas>();
    placed->SetOverrideSorting(true);
    placed->SetSortingOrder(9);
    // A canvas that was already on the object does not count until the override is turned on
    // through the widget. Its order of 9 is then taken over, not reset to 0.
    EXPECT_EQ(widget->SortingOrder(), 0);
    widget->SetOverrideSorting(true);
    EXPECT_EQ(NestedCanvas(), placed);
    EXPECT_EQ(widget->SortingOrder(), 9);
    widget->SetOverrideSorting(false);
    Frame();
    Frame();
    EXPECT_EQ(NestedCanvas(), nullptr) << "an adopted canvas goes like an added one";
}

TEST_F(BaseUIComponentTest, AlphaAndBlockingGoThroughAGroupMadeOnDemand) {
    EXPECT_EQ(widget->GetGameObject().GetComponent<engine::ui::CanvasGroup>(), nullptr);
    widget->SetAlpha(0.25f);
    widget->SetBlocksRaycasts(false);
    // The group did not exist before the first setter ran, and both values are set on it.
    auto* group = widget->GetGameObject().GetComponent<engine::ui::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.25f);
    EXPECT_FALSE(widget->BlocksRaycasts());
}

}  // namespace
