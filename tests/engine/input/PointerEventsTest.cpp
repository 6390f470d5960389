/*
 * Checks how pointer and touch input turns into events on UI objects: which element is on top at a
 * point, which object hears an event, and when a press counts as a click or a drag. Raw input is
 * queued first and delivered when the engine steps a frame, while hit tests ask the UI system
 * directly and see changes without a frame. Recorder components keep the names of the events they
 * get, in order, so that whole sequences can be compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../ui/UiFixture.h"
#include "engine/input/EventHandlers.h"
#include "engine/input/EventSystem.h"
#include "engine/input/ExecuteEvents.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"

using namespace engine;
using namespace engine::input;
using uitest::UiFixture;

namespace {

// Records every pointer event it gets, by name.
class Recorder final : public Component,
                       public IPointerDownHandler,
                       public IPointerUpHandler,
                       public IPointerClickHandler,
                       public IBeginDragHandler,
                       public IDragHandler,
                       public IEndDragHandler,
                       public IPointerEnterHandler,
                       public IPointerExitHandler,
                       public IScrollHandler {
public:
    // Oldest first. Clearing it between gestures does not reset the hover state, so "enter" does
    // not come again while the pointer stays on the object.
    std::vector<std::string> events;
    void OnPointerDown(PointerEventData&) override { events.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { events.push_back("up"); }
    void OnPointerClick(PointerEventData&) override { events.push_back("click"); }
    void OnBeginDrag(PointerEventData&) override { events.push_back("begin-drag"); }
    void OnDrag(PointerEventData&) override { events.push_back("drag"); }
    void OnEndDrag(PointerEventData&) override { events.push_back("end-drag"); }
    void OnPointerEnter(PointerEventData&) override { events.push_back("enter"); }
    void OnPointerExit(PointerEventData&) override { events.push_back("exit"); }
    void OnScroll(PointerEventData&) override { events.push_back("scroll"); }
};

class PointerEventsTest : public UiFixture {
protected:
    // Press and release are handled in one frame, with pointer 0, the mouse. Input queued by the
    // caller beforehand is delivered in the same frame.
    void Tap(Vector2 p) {
        Input::QueuePointerDown(0, p);
        Input::QueuePointerUp(0, p);
        engine->StepFrames(1);
    }
    // Gives null when nothing is hit, so a caller that reads the name relies on there being a hit.
    GameObject* TopAt(Vector2 p) {
        auto hit = ui::UiSystem::Current().Raycast(p);
        return hit ? hit->gameObject : nullptr;
    }
};

}  // namespace

TEST_F(PointerEventsTest, TopmostHitFollowsSortingOrderThenHierarchy) {
    // Three overlapping boxes at (100..300): later siblings draw on top, unless a nested canvas
    // with override sorting lifts or drops its subtree.
    ImageBox("Low", canvasObject, {100, 100, 200, 200});
    // Placed at the origin, so the box inside it has the same screen position as its two rivals
    // and only the drawing order decides.
    GameObject* nested = Box("Nested", canvasObject, {0, 0, 1080, 1920});
    auto* nestedCanvas = nested->AddComponent<ui::Canvas>();
    ImageBox("InNested", nested, {100, 100, 200, 200});
    ImageBox("High", canvasObject, {100, 100, 200, 200});
    struct Row {
        const char* name;
        bool overrideSorting;
        int order;
        const char* top;
    };
    const Row rows[] = {
        {"no override: hierarchy order", false, 0, "High"},
        {"override above the root canvas", true, 5, "InNested"},
        {"override below the root canvas", true, -5, "High"},
        {"override off restores the parent's order", false, -5, "High"},
    };
    // Both settings are written for each row, so no row depends on the one before. The last one
    // keeps order -5 with the override off, which shows that the order is ignored without it.
    for (const Row& row : rows) {
        nestedCanvas->SetOverrideSorting(row.overrideSorting);
        nestedCanvas->SetSortingOrder(row.order);
        GameObject* top = TopAt({150, 150});
        ASSERT_NE(top, nullptr) << row.name;
        EXPECT_EQ(top->Name(), row.top) << row.name;
    }
    // Below everything: the nested one drops under Low too, so Low is over it.
    nestedCanvas->SetOverrideSorting(true);
    nestedCanvas->SetSortingOrder(-5);
    // The list runs from the topmost hit down, so index 2 is the lowest of the three boxes.
    auto hits = ui::UiSystem::Current().RaycastAll({150, 150});
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[2].gameObject->Name(), "InNested");
}

TEST_F(PointerEventsTest, CanvasGroupsBlockOrPassHitsAndMasksClipThem) {
    ImageBox("Under", canvasObject, {100, 100, 200, 200});
    GameObject* panel = Box("Panel", canvasObject, {0, 0, 1080, 1920});
    auto* group = panel->AddComponent<ui::CanvasGroup>();
    ImageBox("Over", panel, {100, 100, 200, 200});
    EXPECT_EQ(TopAt({150, 150})->Name(), "Over");
    // Over is still drawn on top, but its whole group lets the pointer through to the box behind
    // it.
    group->SetBlocksRaycasts(false);
    EXPECT_EQ(TopAt({150, 150})->Name(), "Under");
    // A nested group that ignores its parents starts a fresh chain.
    GameObject* inner = Box("Inner", panel, {0, 0, 1080, 1920});
    // The outer group still passes hits through at this point, so InnerBox can be hit just because
    // its own group cuts the link to the parent.
    inner->AddComponent<ui::CanvasGroup>()->SetIgnoreParentGroups(true);
    ImageBox("InnerBox", inner, {100, 100, 200, 200});
    EXPECT_EQ(TopAt({150, 150})->Name(), "InnerBox");
    group->SetBlocksRaycasts(true);

    // A mask keeps hits inside its rectangle.
    GameObject* window = Box("Window", canvasObject, {500, 500, 100, 100});
    window->AddComponent<ui::Mask>();
    window->AddComponent<ui::Image>();
    // Positions are relative to the window, so this box spans x from 100 to 1000 on screen while
    // the window spans 500 to 600. The point (550, 550) is inside both, but (200, 550) is in the
    // box alone and the mask rejects it.
    ImageBox("Wide", window, {-400, 0, 900, 100});
    EXPECT_EQ(TopAt({550, 550})->Name(), "Wide");
    EXPECT_EQ(TopAt({200, 550}), nullptr);
}

TEST_F(PointerEventsTest, ClickNeedsTheReleaseOverThePressedObjectWithinTheDragThreshold) {
    auto* a = ImageBox("A", canvasObject, {100, 100, 200, 200})->GetGameObject().AddComponent<Recorder>();
    auto* b = ImageBox("B", canvasObject, {400, 100, 200, 200})->GetGameObject().AddComponent<Recorder>();
    Tap({150, 150});
    // The mouse was not over A before, so the hover comes ahead of the press. The later gestures
    // start with it already there and have no "enter".
    EXPECT_EQ(a->events, (std::vector<std::string>{"enter", "down", "up", "click"}));

    a->events.clear();
    Input::QueuePointerDown(0, {150, 150});
    Input::QueuePointerMove(0, {158, 150});  // 8 px: still a click
    Input::QueuePointerUp(0, {158, 150});
    engine->StepFrames(1);
    EXPECT_EQ(a->events, (std::vector<std::string>{"down", "up", "click"}));

    a->events.clear();
    Input::QueuePointerDown(0, {150, 150});
    Input::QueuePointerMove(0, {165, 150});  // past 10 px: a drag, no click
    Input::QueuePointerUp(0, {165, 150});
    engine->StepFrames(1);
    // Passing the threshold gives both the start and a first drag from the same move. On release
    // "up" comes before "end-drag", with no click between them.
    EXPECT_EQ(a->events, (std::vector<std::string>{"down", "begin-drag", "drag", "up", "end-drag"}));

    a->events.clear();
    Input::QueuePointerDown(0, {150, 150});
    Input::QueuePointerUp(0, {450, 150});  // released over another object
    engine->StepFrames(1);
    EXPECT_EQ(std::count(a->events.begin(), a->events.end(), "click"), 0);
    // B lies under the release but did not get the press, so it has no click either.
    EXPECT_EQ(std::count(b->events.begin(), b->events.end(), "click"), 0);
}

TEST_F(PointerEventsTest, EventsGoToTheFirstHandlerUpTheHierarchy) {
    GameObject* button = Box("Button", canvasObject, {100, 100, 300, 100});
    button->AddComponent<ui::Image>();
    auto* clicks = button->AddComponent<Recorder>();
    ImageBox("Label", button, {10, 10, 100, 50});  // on top, with no handler of its own
    Tap({120, 120});
    // The label covers 110 to 210 across and 110 to 160 down, so it is what the tap at (120, 120)
    // hits. It has no handler, and the click climbs to its parent.
    EXPECT_EQ(clicks->events.back(), "click");
}

TEST_F(PointerEventsTest, DisabledEventSystemDeliversNothingAndDropsPressesInProgress) {
    auto* rec = ImageBox("A", canvasObject, {100, 100, 200, 200})->GetGameObject().AddComponent<Recorder>();
    EventSystem& events = EventSystem::Current();
    Input::QueuePointerDown(0, {150, 150});
    // The press is delivered in a frame of its own, so the system is switched off while the
    // pointer is held down.
    engine->StepFrames(1);
    events.SetEnabled(false);
    Input::QueuePointerUp(0, {150, 150});
    engine->StepFrames(1);
    Tap({150, 150});
    // Neither the release nor the full tap made while the system was off left a trace.
    EXPECT_EQ(rec->events, (std::vector<std::string>{"enter", "down"}));
    // On again: the dropped press does not come back as a click.
    events.SetEnabled(true);
    Input::QueuePointerUp(0, {150, 150});
    engine->StepFrames(1);
    EXPECT_EQ(std::count(rec->events.begin(), rec->events.end(), "click"), 0);
    // A complete tap works again, so it was just the interrupted press that was lost.
    Tap({150, 150});
    EXPECT_EQ(rec->events.back(), "click");
}

TEST_F(PointerEventsTest, DestroyedOrDeactivatedElementLeavesRaycastsAndPressesAtOnce) {
    ImageBox("Under", canvasObject, {100, 100, 200, 200});
    ui::Image* over = ImageBox("Over", canvasObject, {100, 100, 200, 200});
    auto* rec = over->GetGameObject().AddComponent<Recorder>();
    Input::QueuePointerDown(0, {150, 150});
    engine->StepFrames(1);
    // No frame is stepped before the hit test, so the object has to leave it during SetActive
    // itself.
    over->GetGameObject().SetActive(false);
    EXPECT_EQ(TopAt({150, 150})->Name(), "Under");
    // Active again before the release, so the pointer is over the pressed object once more. The
    // press was dropped on deactivation and does not come back with the object.
    over->GetGameObject().SetActive(true);
    Input::QueuePointerUp(0, {150, 150});
    engine->StepFrames(1);
    EXPECT_EQ(std::count(rec->events.begin(), rec->events.end(), "click"), 0)
        << "a deactivated press target never clicks";

    Destroy(&over->GetGameObject());
    EXPECT_EQ(TopAt({150, 150})->Name(), "Under") << "pending destruction already leaves the hit test";
}

TEST_F(PointerEventsTest, SyntheticEventsReachLiveTargetsOnly) {
    GameObject* target = Box("Target", canvasObject, {0, 0, 10, 10});
    auto* rec = target->AddComponent<Recorder>();
    PointerEventData data;
    // Calls the handler directly, with no queued input, hit test or frame, so default event data
    // is enough.
    EXPECT_TRUE(ExecuteEvents::Execute(Ref<GameObject>(target), data, EventKind::PointerClick));
    EXPECT_EQ(rec->events, std::vector<std::string>{"click"});
    // Taken while the target is alive, because the raw pointer is no longer usable after
    // DestroyImmediate. The reference can still tell that its object is gone, so Execute returns
    // false.
    Ref<GameObject> dead(target);
    DestroyImmediate(target);
    EXPECT_FALSE(ExecuteEvents::Execute(dead, data, EventKind::PointerClick));
}

TEST_F(PointerEventsTest, ButtonClicksOnlyWhileInteractable) {
    GameObject* object = Box("Button", canvasObject, {100, 100, 200, 200});
    object->AddComponent<ui::Image>();
    auto* button = object->AddComponent<ui::Button>();
    int clicks = 0;
    const EventToken token = button->onClick.Subscribe([&] { ++clicks; });
    Tap({150, 150});
    // The second and third taps are blocked in different ways, first by the button's own flag and
    // then by a canvas group while that flag is on. Of the three taps just the first one counts.
    button->SetInteractable(false);
    Tap({150, 150});
    button->SetInteractable(true);
    object->AddComponent<ui::CanvasGroup>()->SetInteractable(false);
    Tap({150, 150});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->CurrentState(), ui::SelectionState::Disabled);
    EXPECT_LT(object->GetComponent<ui::Image>()->Tint().a, 1) << "disabled tint";
    object->GetComponent<ui::CanvasGroup>()->SetInteractable(true);
    // The group is interactable again by now, so the count can stay at 1 only because the listener
    // was removed.
    button->onClick.Unsubscribe(token);
    Tap({150, 150});
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerEventsTest, TouchStateReportsPhasesAndMultiTouchSwitch) {
    Input::QueuePointerDown(1, {10, 10});
    engine->StepFrames(1);
    ASSERT_EQ(Input::TouchCount(), 1);
    // Began lasts for the one frame that handles the press. With no new input, the next frame
    // reports the finger as stationary.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    engine->StepFrames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Input::QueuePointerMove(1, {20, 15});
    Input::QueuePointerDown(2, {300, 300});
    engine->StepFrames(1);
    ASSERT_EQ(Input::TouchCount(), 2);
    // GetTouch takes a position in the list and not a pointer id: index 0 is finger 1, which went
    // down first. It moved from (10, 10) to (20, 15), a delta of (10, 5).
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(10, 5));
    Input::QueuePointerUp(1, {20, 15});
    Input::QueuePointerUp(2, {300, 300});
    engine->StepFrames(1);
    // A lifted finger stays in the list for the frame of its release, so that the end can be seen,
    // and is gone after the next step.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    engine->StepFrames(1);
    EXPECT_EQ(Input::TouchCount(), 0);

    Input::SetMultiTouchEnabled(false);
    Input::QueuePointerDown(1, {10, 10});
    Input::QueuePointerDown(2, {50, 50});
    engine->StepFrames(1);
    EXPECT_EQ(Input::TouchCount(), 1) << "only the first finger counts";
    // The ignored second finger takes no slot, so index 1 is past the end of the list, and that
    // throws instead of giving an empty touch.
    EXPECT_THROW(Input::GetTouch(1), std::out_of_range);
}
