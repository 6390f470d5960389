/*
 * Checks how one element moves, turns, scales, fades and fills between its shown and hidden
 * states. Tests set the section fields, call the immediate or the animated visibility change, then
 * step frames and read the transform part-way and at the end. The tables reuse one test body and
 * pass the row's name to the checks, so a failure tells which case broke. Recorders check the
 * order of events, above all that a hide turned back by a show never reports its completion.
 */
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "framework/zui/UIElement.h"
#include "tests/framework/zui/ZuiFixture.h"

using framework::zui::ElementProperty;
using framework::zui::MotionType;
using framework::zui::RotationDirection;
using framework::zui::ScreenSides;
using framework::zui::UIElement;

namespace {

class UIElementTest : public zui_testing::ZuiFixture {};

// Compares x and y only; a difference in z goes unnoticed.
void ExpectNear(engine::Vector3 actual, engine::Vector3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
}

}  // namespace

TEST_F(UIElementTest, HiddenPositionPerSide) {
    // A 200 x 100 element at the canvas centre (540, 960); the gap is a quarter of its size.
    struct Row {
        const char* name;
        ScreenSides side;
        engine::Vector2 pivot;
        engine::Vector3 expected;
    };
    // The pivot ends beyond the edge by the part of the element that still has to clear it, plus
    // the gap. A centred pivot going up needs 50 + 25, hence 1995. With the pivot on the left
    // side, going right needs the gap alone, 1080 + 50 = 1130, while going left needs the full
    // width too, 0 - 200 - 50 = -250. A corner combines the x of one side with the y of the other.
    const Row rows[] = {
        {"Top", ScreenSides::Top, {0.5f, 0.5f}, {540, 1920 + 0.75f * 100}},
        {"Bottom", ScreenSides::Bottom, {0.5f, 0.5f}, {540, -0.75f * 100}},
        {"Left", ScreenSides::Left, {0.5f, 0.5f}, {-0.75f * 200, 960}},
        {"Right", ScreenSides::Right, {0.5f, 0.5f}, {1080 + 0.75f * 200, 960}},
        {"TopLeftCorner", ScreenSides::TopLeftCorner, {0.5f, 0.5f}, {-150, 1995}},
        {"TopRightCorner", ScreenSides::TopRightCorner, {0.5f, 0.5f}, {1230, 1995}},
        {"BotLeftCorner", ScreenSides::BotLeftCorner, {0.5f, 0.5f}, {-150, -75}},
        {"BotRightCorner", ScreenSides::BotRightCorner, {0.5f, 0.5f}, {1230, -75}},
        // With the pivot at the top-left corner the element must travel its whole height up and
        // none of its width left to leave the screen.
        {"Top, pivot top-left", ScreenSides::Top, {0, 1}, {540, 1920 + 1.25f * 100}},
        {"Left, pivot top-left", ScreenSides::Left, {0, 1}, {-1.25f * 200, 960}},
        {"Right, pivot top-left", ScreenSides::Right, {0, 1}, {1080 + 0.25f * 200, 960}},
    };
    for (const Row& row : rows) {
        UIElement* element = Element(row.name);
        // Must come before Initialize, which works out the hidden position from the pivot. The
        // shown check below confirms that changing the pivot leaves the position at the centre.
        element->Transform().SetPivot(row.pivot);
        element->hidingPosition = row.side;
        element->Initialize();
        const engine::Vector3 shown = element->ShownValue(ElementProperty::Movement);
        ExpectNear(shown, {540, 960}, row.name);
        ExpectNear(element->OutOfScreenPosition(), row.expected, row.name);
        // The immediate hide has to land on the very position that was worked out.
        element->ChangeVisibilityImmediate(false);
        ExpectNear(element->Transform().Position(), row.expected, row.name);
    }
}

TEST_F(UIElementTest, CustomPositionIsAPointOfTheParentOrOfTheCanvas) {
    // A 400 x 400 parent centred at (640, 960).
    engine::GameObject* parent = Panel("Parent", nullptr, {400, 400}, {100, 0});
    struct Row {
        const char* name;
        bool localCustom;
        engine::Vector3 expected;
    };
    // The wanted value is a fraction of the area counted from its bottom-left corner. On the
    // parent, which starts at (440, 760), 0.25 and 0.75 of 400 give (540, 1060). On the 1080 x
    // 1920 canvas they give (270, 1440).
    const Row rows[] = {
        {"on the parent", true, {640 - 0.5f * 200, 960 + 0.5f * 200}},
        {"on the canvas", false, {540 - 0.5f * 540, 960 + 0.5f * 960}},
    };
    for (const Row& row : rows) {
        UIElement* element = Element(row.name, parent);
        element->hidingPosition = ScreenSides::Custom;
        // For a custom side the movement section's wanted value serves as the point to hide at.
        element->movementSection.wantedVectorValue = {0.25f, 0.75f, 0};
        element->localCustomPosition = row.localCustom;
        element->Initialize();
        ExpectNear(element->OutOfScreenPosition(), row.expected, row.name);
    }
}

TEST_F(UIElementTest, ShowingUsesTheHideCurveUnlessUnlinked) {
    struct Row {
        const char* name;
        bool typeLink;
        float expectedFraction;  // of the way back, half-way through the show
    };
    // Half-way through, the linear curve has covered 0.5 of the distance and the ease-in curve 0.5
    // * 0.5 = 0.25.
    const Row rows[] = {
        {"linked: the hide type, linear", true, 0.5f},
        {"unlinked: its own type, ease-in", false, 0.25f},
    };
    for (const Row& row : rows) {
        UIElement* element = Element(row.name);
        element->movementSection.showType = MotionType::EaseIn;
        element->movementSection.typeLink = row.typeLink;
        // Hidden at once, so the show starts from the full distance and the fraction below has a
        // fixed base.
        element->ChangeVisibilityImmediate(false);
        const float hidden = element->Transform().Position().y;
        element->ChangeVisibility(true);
        Frame(0.5);
        const float y = element->Transform().Position().y;
        // The fraction is 0 at the hidden height and 1 back at 960, so it does not depend on how
        // far away the hidden position lies.
        EXPECT_NEAR((hidden - y) / (hidden - 960), row.expectedFraction, 1e-4) << row.name;
    }
}

TEST_F(UIElementTest, DurationLinkMakesShowingTakeTheHidingDuration) {
    struct Row {
        const char* name;
        bool durationLink;
        float expectedTotal;
    };
    // Linked, the show ignores the 2 seconds set below and takes the hiding duration of 1.
    const Row rows[] = {{"linked", true, 1}, {"unlinked", false, 2}};
    for (const Row& row : rows) {
        UIElement* element = Element(row.name);
        element->showingDuration = 2;
        element->durationLink = row.durationLink;
        element->ChangeVisibilityImmediate(false);
        element->ChangeVisibility(true);
        // The two steps probe both sides of the end: 0.99 and 1.01 seconds when linked, 1.99 and
        // 2.01 when not.
        Frame(row.expectedTotal - 0.01);
        EXPECT_TRUE(element->IsMoving(ElementProperty::Movement)) << row.name;
        Frame(0.02);
        EXPECT_FALSE(element->IsMoving(ElementProperty::Movement)) << row.name;
        EXPECT_NEAR(element->Transform().Position().y, 960, 1e-3) << row.name;
    }
}

TEST_F(UIElementTest, RotationTurnsTheAskedWayToATargetWithinATurn) {
    struct Row {
        const char* name;
        float wanted;
        RotationDirection direction;
        float halfWay;  // the transform's own angle half-way through the hide
        float end;      // as a reader sees it, in [0, 360)
    };
    // The wanted angle is first brought within one turn, then reached in the asked direction. -90
    // anticlockwise becomes 270, half-way 135. 450 becomes 90, half-way 45; clockwise that is 90 -
    // 360 = -270, half-way -135. The end column is the same angle whichever way was taken.
    const Row rows[] = {
        {"-90 clockwise goes down", -90, RotationDirection::ClockWise, -45, 270},
        {"-90 anticlockwise goes up through 135", -90, RotationDirection::AntiClockWise, 135, 270},
        {"450 is a quarter turn", 450, RotationDirection::AntiClockWise, 45, 90},
        {"450 clockwise goes the long way down", 450, RotationDirection::ClockWise, -135, 90},
    };
    for (const Row& row : rows) {
        UIElement* element = Element(row.name);
        element->movementSection.useSection = false;
        element->rotationSection.useSection = true;
        element->rotationSection.hideType = MotionType::Linear;
        element->rotationSection.wantedVectorValue = {0, 0, row.wanted};
        element->hidingDirection = row.direction;
        element->ChangeVisibility(false);
        Frame(0.5);
        // Reads the transform's raw angle, which may be negative and so tells the two directions
        // apart. The check after the end uses CurrentValue, which reports the angle within one
        // turn.
        EXPECT_NEAR(element->Transform().LocalRotation(), row.halfWay, 1e-3) << row.name;
        Frame(0.6);
        EXPECT_NEAR(element->CurrentValue(ElementProperty::Rotation).z, row.end, 1e-3) << row.name;
    }
}

TEST_F(UIElementTest, ShowingBackTurnsTheShowingWay) {
    UIElement* element = Element("Turner");
    element->movementSection.useSection = false;
    element->rotationSection.useSection = true;
    element->rotationSection.hideType = MotionType::Linear;
    element->rotationSection.wantedVectorValue = {0, 0, 270};
    element->ChangeVisibilityImmediate(false);
    // Set after the hide because only the show uses it. Going clockwise from 270 to 0 would pass
    // 135 half-way, so -45 proves the direction.
    element->showingDirection = RotationDirection::AntiClockWise;
    element->ChangeVisibility(true);
    Frame(0.5);
    // From 270 back to 0 going up: the start is taken as -90.
    EXPECT_NEAR(element->Transform().LocalRotation(), -45, 1e-3);
}

TEST_F(UIElementTest, TotalsCountEveryUsedSectionWithTheDelayAndDurationItsMotionUses) {
    struct Row {
        const char* name;
        std::function<void(UIElement&)> set;
        float showing;
    };
    // The total is the largest delay plus duration among the sections in use. The second row gives
    // 0.5 + 1.5 = 2 against the movement's 1. In the third, the scale section takes the element's
    // delay, 0.5 + 1.2 = 1.7; adding -1 as it stands would give 0.2, and the movement's 1.5 would
    // win. The last row sets 5 seconds on a section that is switched off, so the total stays 1.
    const Row rows[] = {
        {"the element alone", [](UIElement&) {}, 1},
        {"a section's own delay and duration",
         [](UIElement& e) {
             e.scaleSection.useSection = true;
             e.scaleSection.showAfter = 0.5f;
             e.scaleSection.showingDuration = 1.5f;
         },
         2},
        {"an unset section delay is the element's, not -1",
         [](UIElement& e) {
             e.showAfter = 0.5f;
             e.scaleSection.useSection = true;
             e.scaleSection.showingDuration = 1.2f;
         },
         1.7f},
        {"the slice counts",
         [](UIElement& e) {
             e.sliceSection.useSection = true;
             e.sliceSection.showingDuration = 3;
         },
         3},
        {"an unused section does not", [](UIElement& e) { e.opacitySection.showingDuration = 5; }, 1},
    };
    for (const Row& row : rows) {
        UIElement* element = Element(row.name);
        // The row changes the element before Initialize and the reading of the totals.
        row.set(*element);
        element->Initialize();
        EXPECT_FLOAT_EQ(element->GetAllShowingTime(), row.showing) << row.name;
    }
}

TEST_F(UIElementTest, CompletionNeverCutsAMotionShort) {
    UIElement* element = Element("Slow");
    element->scaleSection.useSection = true;
    element->scaleSection.hideType = MotionType::Linear;
    element->scaleSection.wantedVectorValue = {0, 0, 1};
    // The scale motion ends at 0.3 + 0.7, about when the one-second movement ends, and the slice
    // at 1.4. The completion therefore has to wait for the slice.
    element->scaleSection.showAfter = 0.3f;
    element->scaleSection.showingDuration = 0.7f;
    element->sliceSection.useSection = true;
    element->sliceSection.hideType = MotionType::Linear;
    element->sliceSection.showingDuration = 1.4f;
    element->Transform().SetLocalScale({1, 1, 1});
    // Given before the first visibility change, so 1 is the fill that the show returns to.
    element->GetGameObject().GetComponent<engine::ui::Image>()->SetFillAmount(1);
    element->ChangeVisibilityImmediate(false);
    element->ChangeVisibility(true);
    engine::Vector3 scaleAtCompletion{}, positionAtCompletion{};
    float fillAtCompletion = 0;
    int completions = 0;
    // Values are copied inside the handler, because a motion still running at completion could
    // finish later and hide that it had been cut short.
    element->OnShowComplete.Subscribe([&] {
        ++completions;
        scaleAtCompletion = element->Transform().LocalScale();
        positionAtCompletion = element->Transform().Position();
        fillAtCompletion = element->CurrentValue(ElementProperty::Slice).x;
    });
    // The bound makes a completion that never comes fail at the assertion instead of looping for
    // ever.
    for (int i = 0; i < 120 && completions == 0; ++i) Frame();
    ASSERT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(scaleAtCompletion.x, 1);
    EXPECT_FLOAT_EQ(positionAtCompletion.y, 960);
    EXPECT_FLOAT_EQ(fillAtCompletion, 1);
}

TEST_F(UIElementTest, TimeScaleZeroHoldsScaledMotionsAndCompletesUnscaledOnes) {
    UIElement* scaled = Element("Scaled");
    UIElement* unscaled = Element("Unscaled");
    unscaled->useUnscaledTime = true;
    for (UIElement* e : {scaled, unscaled}) {
        e->showAfter = 5;  // skipped while time stands still
        e->ChangeVisibilityImmediate(false);
    }
    // Read while both elements are already hidden and before time is stopped, as the value the
    // scaled one must keep.
    const float hidden = scaled->Transform().Position().y;
    engine->SetTimeScale(0);
    scaled->ChangeVisibility(true);
    unscaled->ChangeVisibility(true);
    // Both shows were called under a time scale of zero, so neither waits for its five-second
    // delay. The unscaled motion runs to its end in these frames, while the scaled one has begun
    // but cannot advance.
    for (int i = 0; i < 90; ++i) Frame();
    EXPECT_FLOAT_EQ(scaled->Transform().Position().y, hidden) << "held at its first value";
    EXPECT_TRUE(scaled->IsMoving(ElementProperty::Movement));
    EXPECT_FLOAT_EQ(unscaled->Transform().Position().y, 960);
    EXPECT_FALSE(unscaled->IsMoving(ElementProperty::Movement));
    engine->SetTimeScale(1);
    // The scaled motion carries on without a new call, and the skipped delay does not come back.
    for (int i = 0; i < 70; ++i) Frame();
    EXPECT_FLOAT_EQ(scaled->Transform().Position().y, 960) << "goes on once time runs again";
}

TEST_F(UIElementTest, AMissingFaderLogsOnceAndNeverFades) {
    // Built directly instead of through Element, with no graphic or canvas group added, so the
    // opacity section has nothing to fade.
    engine::GameObject* bare = engine::GameObject::Create("Bare", canvas);
    auto* element = bare->AddComponent<UIElement>();
    element->opacitySection.useSection = true;
    element->ChangeVisibility(false);
    element->ChangeVisibility(true);
    element->ChangeVisibilityImmediate(false);
    for (int i = 0; i < 40; ++i) Frame();
    int lines = 0;
    // The comparison yields 0 or 1, so the sum counts matching lines. Three visibility changes
    // must leave it at 1.
    for (const auto& line : logs)
        lines += line.message.find("needed for the opacity transition") != std::string::npos;
    EXPECT_EQ(lines, 1);
    // The message carries the object's path in the hierarchy, so the element can be found from the
    // log.
    EXPECT_TRUE(Logged(engine::LogType::Info, "Canvas/Bare"));
}

TEST_F(UIElementTest, OpacityChangesOnlyTheAlpha) {
    UIElement* element = Element("Faded");
    element->movementSection.useSection = false;
    element->opacitySection.useSection = true;
    auto* image = element->GetGameObject().GetComponent<engine::ui::Image>();
    // Three different channel values, so a channel overwritten or swapped by the fade would show.
    image->SetColor({0.2f, 0.4f, 0.6f, 1});
    element->ChangeVisibilityImmediate(false);
    EXPECT_EQ(image->GetColor(), (engine::Color{0.2f, 0.4f, 0.6f, 0}));
    element->ChangeVisibilityImmediate(true);
    EXPECT_EQ(image->GetColor(), (engine::Color{0.2f, 0.4f, 0.6f, 1}));

    // A group fader on an object without a graphic fades its whole subtree.
    engine::GameObject* holder = engine::GameObject::Create("Holder", canvas);
    auto* group = holder->AddComponent<engine::ui::CanvasGroup>();
    auto* grouped = holder->AddComponent<UIElement>();
    grouped->movementSection.useSection = false;
    grouped->opacitySection.useSection = true;
    // The wanted value is the alpha of the hidden state; the image above kept the default and went
    // to 0.
    grouped->opacitySection.wantedFloatValue = 0.25f;
    grouped->ChangeVisibilityImmediate(false);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.25f);
}

TEST_F(UIElementTest, DeactivatingHideRaisesCompletionAfterItsTimeAndAReShowCancelsIt) {
    UIElement* element = Element("Leaving");
    element->deactivateWhileInvisible = true;
    Recorder recorder;
    Record(*element, recorder);
    element->ChangeVisibility(false);
    Frame(0.4);
    EXPECT_EQ(recorder.Count("OnHide"), 1);
    EXPECT_TRUE(element->GetGameObject().ActiveSelf());
    // Brings the total to 1.1, past the hide's one second, so the deactivation and its event have
    // both happened.
    Frame(0.7);
    EXPECT_FALSE(element->GetGameObject().ActiveSelf());
    EXPECT_EQ(recorder.Count("OnHideComplete"), 1);

    UIElement* back = Element("Back");
    back->deactivateWhileInvisible = true;
    Recorder again;
    Record(*back, again);
    back->ChangeVisibility(false);
    Frame(0.5);
    // The show comes half-way through the hide. The frames after it cover the moment the hide
    // would have ended, so a deactivation still pending would be caught, as well as the end of the
    // show.
    back->ChangeVisibility(true);
    for (int i = 0; i < 90; ++i) Frame();
    EXPECT_TRUE(back->GetGameObject().ActiveSelf());
    EXPECT_EQ(again.Count("OnHideComplete"), 0);
    EXPECT_EQ(again.Count("OnShowComplete"), 1);
}

TEST_F(UIElementTest, ATrivialDeactivatingHideStillRaisesOnHideComplete) {
    // Kept on purpose: the deactivation it schedules is what raises the completion.
    UIElement* element = Element("Quiet");
    element->deactivateWhileInvisible = true;
    Recorder recorder;
    Record(*element, recorder);
    // The second argument keeps the call's own OnHide quiet, so the completion is the only event
    // left to record.
    element->ChangeVisibility(false, true);
    for (int i = 0; i < 70; ++i) Frame();
    EXPECT_FALSE(element->GetGameObject().ActiveSelf());
    EXPECT_EQ(recorder.events, std::vector<std::string>{"OnHideComplete"});
}

TEST_F(UIElementTest, ImmediateChangesRaiseTheirPairWithinTheCall) {
    UIElement* element = Element("Snap");
    element->deactivateWhileInvisible = true;
    Recorder recorder;
    Record(*element, recorder);
    element->ChangeVisibilityImmediate(false);
    // No frame is stepped in this test, so events, active state and position all change inside the
    // calls.
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"OnHide", "OnHideComplete"}));
    EXPECT_FALSE(element->GetGameObject().ActiveSelf());
    // The object is inactive at this point, so the show has to activate it as well as put it back
    // in place.
    element->ChangeVisibilityImmediate(true);
    EXPECT_EQ(recorder.events,
              (std::vector<std::string>{"OnHide", "OnHideComplete", "OnShow", "OnShowComplete"}));
    EXPECT_TRUE(element->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(element->Transform().Position().y, 960);
}

TEST_F(UIElementTest, AFreeElementAppliesItsOwnStateAFrameAfterItStarts) {
    UIElement* element = Element("Free");
    // Not dependent on a menu, the element applies its own visible value instead of waiting for a
    // holder to do it.
    element->menuDependent = false;
    element->visible = false;
    Recorder recorder;
    Record(*element, recorder);
    Frame();  // Start
    EXPECT_TRUE(recorder.events.empty());
    Frame();
    // Both events in a single frame, with the position already at its hidden value, mean the state
    // is applied at once rather than animated.
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"OnHide", "OnHideComplete"}));
    EXPECT_FLOAT_EQ(element->Transform().Position().y, element->OutOfScreenPosition().y);
}

TEST_F(UIElementTest, AnElementDestroyedMidMotionIsNeverWrittenAgain) {
    UIElement* element = Element("Doomed");
    element->ChangeVisibility(false);
    Frame(0.3);
    // Without a motion under way the rest of the test would prove nothing.
    ASSERT_TRUE(element->IsMoving(ElementProperty::Movement));
    engine::Destroy(&element->GetGameObject());
    // Steps past the time the hide would have ended, so a motion that outlived its element would
    // still try to write to it here.
    for (int i = 0; i < 90; ++i) Frame();
    EXPECT_EQ(engine->FindObjectOfType<UIElement>(true), nullptr);
}

TEST_F(UIElementTest, AnInterruptedHideTurnsBackFromWhereItIsAndItsCompletionNeverComes) {
    UIElement* element = Element("Undecided");
    element->movementSection.hideType = MotionType::Linear;
    Recorder recorder;
    Record(*element, recorder);
    element->ChangeVisibility(false);
    Frame(0.5);
    const float halfWay = element->Transform().Position().y;
    element->ChangeVisibility(true);
    Frame(0.1);
    const float y = element->Transform().Position().y;
    // A show restarted from the hidden position would stand above halfWay at this moment, so this
    // check rules that out.
    EXPECT_LT(y, halfWay) << "heading back down to its place";
    // The show follows the hide's linear curve over one second, so after 0.1 seconds about 0.9 of
    // the distance is left. A jump straight to the shown place would fall below the 0.8 limit.
    EXPECT_GT(y, 960 + (halfWay - 960) * 0.8f) << "from where it stood, not from the hidden position";
    // Long enough for the show to finish and for the abandoned hide to have reached its own end,
    // so a late OnHideComplete would be counted.
    Frame(1.5);
    EXPECT_FLOAT_EQ(element->Transform().Position().y, 960);
    EXPECT_EQ(recorder.Count("OnHideComplete"), 0);
    EXPECT_EQ(recorder.Count("OnShowComplete"), 1);
}
