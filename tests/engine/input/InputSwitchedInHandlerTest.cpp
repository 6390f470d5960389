/*
 * Checks that the event system copes with being switched off in the middle of its own event
 * delivery. InputSwitcher flips the system from inside one chosen handler while a queued gesture
 * plays out in a single engine frame, and the test then looks at what still arrived and what
 * pointer state is left. A plain tap with the same pointer follows, to show that input recovers.
 * The suite runs once with input left off and once with it switched straight back on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../ui/UiFixture.h"
#include "engine/input/EventHandlers.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"

using namespace engine;
using namespace engine::input;
using uitest::UiFixture;

namespace {

// Records its pointer events and, on the chosen one, switches input off (and on again, as a step
// that ends at once does) from inside the handler, the first time only.
class InputSwitcher final : public Component,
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
    std::vector<std::string> events;
    // Name of the event that triggers the switch, spelled as the handlers below pass it to Got.
    // Empty means no switch.
    std::string switchOn;
    bool enableAgain = false;

    void OnPointerDown(PointerEventData&) override { Got("down"); }
    void OnPointerUp(PointerEventData&) override { Got("up"); }
    void OnPointerClick(PointerEventData&) override { Got("click"); }
    void OnBeginDrag(PointerEventData&) override { Got("begin-drag"); }
    void OnDrag(PointerEventData&) override { Got("drag"); }
    void OnEndDrag(PointerEventData&) override { Got("end-drag"); }
    void OnPointerEnter(PointerEventData&) override { Got("enter"); }
    void OnPointerExit(PointerEventData&) override { Got("exit"); }
    void OnScroll(PointerEventData&) override { Got("scroll"); }

private:
    void Got(const std::string& event) {
        // Recorded before the switch, so the triggering event is in the list and marks where the
        // later events begin.
        events.push_back(event);
        if (event != switchOn) return;
        // Cleared before SetEnabled, so an event that arrives during that call, or a later one of
        // the same name, cannot switch input a second time.
        switchOn.clear();
        EventSystem::Current().SetEnabled(false);
        if (enableAgain) EventSystem::Current().SetEnabled(true);
    }
};

enum class Gesture { Tap, Drag, Scroll };

struct Case {
    const char* name;
    Gesture gesture;
    int pointerId;  // 0 is the mouse, others are fingers
    const char* switchOn;
};

// Each switchOn must be an event that its gesture really produces, or the test stops at the search
// for it. A finger's tap ends with "exit" because the finger is gone after the release, so that
// case uses pointer 1.
const Case cases[] = {
    {"mouse click", Gesture::Tap, 0, "click"},
    {"finger click", Gesture::Tap, 1, "click"},
    {"press", Gesture::Tap, 0, "down"},
    {"release", Gesture::Tap, 0, "up"},
    {"hover enter", Gesture::Tap, 0, "enter"},
    {"finger leaving", Gesture::Tap, 1, "exit"},
    {"drag start", Gesture::Drag, 0, "begin-drag"},
    {"drag move", Gesture::Drag, 0, "drag"},
    {"drag end", Gesture::Drag, 0, "end-drag"},
    {"release of a drag", Gesture::Drag, 1, "up"},
    {"scroll", Gesture::Scroll, 0, "scroll"},
};

// The bool parameter is the value given to enableAgain.
class InputSwitchedInHandlerTest : public UiFixture, public ::testing::WithParamInterface<bool> {
protected:
    // Inside the target, which spans 100 to 300 on both axes. The furthest drag point, x = 190, is
    // inside it as well, so a drag does not leave the object.
    static constexpr Vector2 At{150, 150};

    void Perform(Gesture gesture, int pointerId) {
        switch (gesture) {
            case Gesture::Tap:
                Input::QueuePointerDown(pointerId, At);
                Input::QueuePointerUp(pointerId, At);
                break;
            case Gesture::Drag:
                Input::QueuePointerDown(pointerId, At);
                // A move of 30 is far enough to start a drag, and the second move gives a further
                // drag event.
                Input::QueuePointerMove(pointerId, At + Vector2(30, 0));
                Input::QueuePointerMove(pointerId, At + Vector2(40, 0));
                Input::QueuePointerUp(pointerId, At + Vector2(40, 0));
                break;
            case Gesture::Scroll:
                Input::QueueScroll(At, {0, 1});
                break;
        }
        // The whole gesture is handled in this one frame, so its remaining input is still to come
        // when the handler switches the system off.
        engine->StepFrames(1);
    }
};

}  // namespace

// Switching input off drops every press; a handler that does it (and maybe switches input back on)
// must leave the rest of its own dispatch with nothing to touch, and the next press must work.
TEST_P(InputSwitchedInHandlerTest, DropsThePressAndTheNextOneWorks) {
    const bool enableAgain = GetParam();
    EventSystem& system = EventSystem::Current();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* object = &ImageBox("Target", canvasObject, {100, 100, 200, 200})->GetGameObject();
        auto* switcher = object->AddComponent<InputSwitcher>();
        switcher->switchOn = c.switchOn;
        switcher->enableAgain = enableAgain;

        Perform(c.gesture, c.pointerId);
        const auto switched = std::find(switcher->events.begin(), switcher->events.end(), c.switchOn);
        // Without this stop, the switched + 1 below would step past the end of the list.
        ASSERT_NE(switched, switcher->events.end());
        // The rest of the gesture finds no press; only a mouse back on over the target hovers anew.
        const std::vector<std::string> after(switched + 1, switcher->events.end());
        for (const std::string& event : after) EXPECT_EQ(event, "enter") << "after the drop";
        EXPECT_EQ(system.IsEnabled(), enableAgain);
        // The system may have no record of this pointer any more, which is also fine. If it has
        // one, nothing of the press or drag may remain in it.
        if (const PointerEventData* pointer = system.GetPointer(c.pointerId)) {
            EXPECT_FALSE(pointer->pointerPress) << "the press is gone";
            EXPECT_FALSE(pointer->pointerDrag);
            EXPECT_FALSE(pointer->dragging);
        }

        // In the off-only run the system is still off and would ignore the tap. The switcher's
        // trigger is already empty, so this tap runs undisturbed.
        system.SetEnabled(true);
        switcher->events.clear();
        Perform(Gesture::Tap, c.pointerId);
        // Exactly one of each: none would mean that the pointer is stuck in its old press, and two
        // that the dropped press came back.
        EXPECT_EQ(std::count(switcher->events.begin(), switcher->events.end(), "click"), 1);
        EXPECT_EQ(std::count(switcher->events.begin(), switcher->events.end(), "down"), 1);

        // A fresh target and pointer for the next case.
        Input::QueuePointerCancel(c.pointerId);
        // The cancel is only queued, so it takes a frame to reach the event system, and that has
        // to happen while the target still exists.
        engine->StepFrames(1);
        // Removed at once, because all cases share one canvas and place their target in the same
        // spot.
        DestroyImmediate(object);
    }
}

INSTANTIATE_TEST_SUITE_P(OffOnly, InputSwitchedInHandlerTest, ::testing::Values(false));
INSTANTIATE_TEST_SUITE_P(OffAndOnAgain, InputSwitchedInHandlerTest, ::testing::Values(true));
