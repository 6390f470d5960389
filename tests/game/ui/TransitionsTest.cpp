/*
 * Checks how screen transitions report their progress and what they do when a part is absent.
 * Callers reach the scene's fade through Transitions::Fade() and pass ChangeVisibility the target
 * state, whether to skip the animation, and a started and a completed callback. The component
 * passes the request to a UIElementsGroup and raises its own events as the group reports back.
 * Where no usable fade exists, both callbacks still run within the call, so a scene change waiting
 * for completion is not held up. The later tests cover the group wrapper, the shake and the dummy
 * transition.
 */
#include <gtest/gtest.h>

#include "engine/ui/UiParticleEmitter.h"
#include "framework/zui/UIElementsGroup.h"
#include "game/ui/DummyTransition.h"
#include "game/ui/Fade.h"
#include "game/ui/ShakeComponent.h"
#include "game/ui/TransitionComponent.h"
#include "game/ui/Transitions.h"
#include "game/ui/UIElementGroupAnimationComponent.h"
#include "tests/game/GameFixture.h"

using framework::zui::UIElementsGroup;
using game::ITransition;
using game::TransitionComponent;
using game::Transitions;

namespace {

class TransitionsTest : public game_testing::GameFixture {
protected:
    // A scene fade: a group covering the screen with one element fading in half a second.
    TransitionComponent* MakeFade() {
        engine::GameObject* cover = engine::GameObject::Create("Cover", canvas);
        cover->Transform().Stretch();
        cover->AddComponent<engine::ui::Image>();
        auto* group = cover->AddComponent<UIElementsGroup>();
        // Starts hidden, so the first request to show it is a real change with an animation to
        // wait for.
        group->visible = false;
        auto* element = cover->AddComponent<framework::zui::UIElement>();
        // Only the opacity is animated; the cover stays in place over the whole screen.
        element->movementSection.useSection = false;
        element->opacitySection.useSection = true;
        element->hidingDuration = 0.5f;
        group->animatedElements.emplace_back(element);
        // The holder is a root object of its own, outside the canvas. The chain is linked by hand:
        // Transitions to Fade, Fade to TransitionComponent, TransitionComponent to the group.
        engine::GameObject* holder = engine::GameObject::Create("Transitions");
        auto* transition = holder->AddComponent<TransitionComponent>();
        transition->element = group;
        auto* fade = holder->AddComponent<game::Fade>();
        fade->transition = transition;
        holder->AddComponent<Transitions>()->fade = fade;
        return transition;
    }
};

}  // namespace

TEST_F(TransitionsTest, AFadesContinuationRunsOnceHoweverOftenItsGroupCompletes) {
    TransitionComponent* fade = MakeFade();
    Frame();
    ASSERT_EQ(&Transitions::Fade(), static_cast<ITransition*>(fade));
    int loads = 0, started = 0, shown = 0;
    fade->ShowCompleted().Subscribe([&](ITransition&) { ++shown; });
    Transitions::Fade().ChangeVisibility(
        true, false, [&] { ++started; }, [&] { ++loads; });
    // Visible gives the requested state as soon as the call returns, well before the half-second
    // fade has ended.
    EXPECT_TRUE(fade->Visible());
    // A little longer than the half-second fade, so it has completed by the time the counters are
    // read.
    Seconds(0.6);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(loads, 1);
    // Something else shows the group again: the component's event follows, the load does not.
    auto* group = engine->ActiveScene().FindRoot("Canvas")->Find("Cover")->GetComponent<UIElementsGroup>();
    group->ChangeVisibility(true);
    Seconds(0.6);
    group->ChangeVisibilityImmediate(true);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(started, 1);
    // One completion each for the fade asked for through the component, the group's own animated
    // show and its immediate show. The callbacks belonged to the first request alone, so loads and
    // started stay at 1.
    EXPECT_EQ(shown, 3);
}

// A listener placed directly on the group's OnHideComplete does not survive the next
// ChangeVisibility on the component. The hide below does complete, as revealed shows, yet
// sceneListener stays at 0. Code that must hear about every hide should therefore subscribe to the
// component's events instead.
TEST_F(TransitionsTest, EachCallReplacesTheElementsListenersIncludingTheScenes) {
    TransitionComponent* fade = MakeFade();
    Frame();
    auto* group = engine->ActiveScene().FindRoot("Canvas")->Find("Cover")->GetComponent<UIElementsGroup>();
    int sceneListener = 0, revealed = 0;
    group->OnHideComplete.Subscribe([&] { ++sceneListener; });
    // The second argument skips the animation, so both calls finish before they return and no time
    // has to pass. Empty callbacks are allowed.
    fade->ChangeVisibility(true, true, {}, {});
    fade->ChangeVisibility(false, true, {}, [&] { ++revealed; });
    EXPECT_EQ(revealed, 1);
    EXPECT_EQ(sceneListener, 0);
    EXPECT_FALSE(fade->Visible());
}

TEST_F(TransitionsTest, WithoutAFadeTheSceneChangeHappensWithinTheCall) {
    struct Row {
        const char* name;
        std::function<void(TransitionsTest&)> build;
        // Null means that the row makes no claim about the log.
        const char* logged;
    };
    const Row rows[] = {
        {"a holder without a fade",
         [](TransitionsTest&) { engine::GameObject::Create("T")->AddComponent<Transitions>(); }, nullptr},
        {"no holder at all", [](TransitionsTest&) {}, "this scene has none"},
        {"a fade without its transition",
         [](TransitionsTest&) {
             engine::GameObject* holder = engine::GameObject::Create("T");
             holder->AddComponent<Transitions>()->fade = holder->AddComponent<game::Fade>();
         },
         "the fade has no transition"},
    };
    for (const Row& row : rows) {
        // Starts each row afresh, so that a holder built for one row cannot serve the next.
        Restart();
        row.build(*this);
        std::vector<std::string> steps;
        // Fade returns a reference in all three cases, even without a holder, so callers need no
        // null check.
        ITransition& fade = Transitions::Fade();
        fade.ShowStarted().Subscribe([&](ITransition&) { steps.push_back("ShowStarted"); });
        fade.ShowCompleted().Subscribe([&](ITransition&) { steps.push_back("ShowCompleted"); });
        fade.ChangeVisibility(
            true, false, [&] { steps.push_back("started"); }, [&] { steps.push_back("completed"); });
        // The order is part of the contract: at each stage the event's subscribers run before the
        // caller's own callback, and completion follows the start without a frame between them.
        EXPECT_EQ(steps, (std::vector<std::string>{"ShowStarted", "started", "ShowCompleted", "completed"}))
            << row.name;
        EXPECT_TRUE(fade.Visible()) << row.name;
        if (row.logged) {
            EXPECT_TRUE(Logged(engine::LogType::Info, row.logged)) << row.name;
        }
    }
}

TEST_F(TransitionsTest, ATransitionWithoutAnElementLogsAndCompletesAtOnce) {
    auto* transition = engine::GameObject::Create("Lonely")->AddComponent<TransitionComponent>();
    int completed = 0;
    // An animated show is requested, but with no element there is nothing to wait for, so the
    // callback has already run when the call returns.
    transition->ChangeVisibility(true, false, {}, [&] { ++completed; });
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(transition->Visible());
    EXPECT_TRUE(Logged(engine::LogType::Info, "has no element"));
}

TEST_F(TransitionsTest, TheTransitionsInstanceIsClearedWhenDestroyed) {
    auto* transitions = engine::GameObject::Create("T")->AddComponent<Transitions>();
    EXPECT_EQ(Transitions::Instance(), transitions);
    engine::Destroy(&transitions->GetGameObject());
    Frame();
    EXPECT_EQ(Transitions::Instance(), nullptr);
}

TEST_F(TransitionsTest, AGroupAnimationAsksOnlyForAChange) {
    engine::GameObject* object = engine::GameObject::Create("Panel", canvas);
    object->AddComponent<engine::ui::Image>();
    auto* group = object->AddComponent<UIElementsGroup>();
    // Keeps the object active after the hide, so the final Show acts on an active group.
    group->deactivateWhileInvisible = false;
    auto* wrapper = object->AddComponent<game::UIElementGroupAnimationComponent>();
    wrapper->group = group;
    Frame();
    // Counting begins after the first frame, so events raised while the group starts up are left
    // out.
    int shows = 0, hides = 0;
    group->OnShow.Subscribe([&] { ++shows; });
    group->OnHide.Subscribe([&] { ++hides; });
    wrapper->Show(false, false);  // already visible
    EXPECT_EQ(shows, 0);
    wrapper->Hide(true, false);
    // The group is already hidden by the call above, so hides stays at 1.
    wrapper->Hide(false, false);
    EXPECT_EQ(hides, 1);
    wrapper->Show(false, true);  // trivial: no events, but shown
    EXPECT_EQ(shows, 0);
    EXPECT_TRUE(group->visible);
}

// A shake hides its element at once and then shows it again with the animation. Executed is raised
// as the replay begins, so executed is 1 while shown is still 0; shown becomes 1 only when the
// element has slid back in.
TEST_F(TransitionsTest, AShakeReplaysTheShowAndPlaysItsParticles) {
    engine::GameObject* object = engine::GameObject::Create("Badge", canvas);
    object->AddComponent<engine::ui::Image>();
    auto* element = object->AddComponent<framework::zui::UIElement>();
    auto* particle =
        engine::GameObject::Create("Sparks", object)->AddComponent<engine::ui::UiParticleEmitter>();
    auto* shake = object->AddComponent<game::ShakeComponent>();
    shake->AddElement();
    shake->particle = particle;
    Frames(2);
    int executed = 0, shown = 0;
    shake->Executed.Subscribe([&] { ++executed; });
    element->OnShowComplete.Subscribe([&] { ++shown; });
    shake->Execute();
    EXPECT_TRUE(particle->IsPlaying());
    EXPECT_EQ(executed, 1);
    EXPECT_EQ(shown, 0);
    EXPECT_TRUE(element->IsMoving(framework::zui::ElementProperty::Movement))
        << "hidden at once, sliding back in";
    Seconds(0.6);
    EXPECT_EQ(shown, 1);
}

TEST_F(TransitionsTest, ADummyTransitionRunsEverythingWithinTheCall) {
    // Lives on the stack without a game object or scene. The completed callback passed below is
    // empty, so the recorded steps end with the HideCompleted event.
    game::DummyTransition dummy;
    std::vector<std::string> steps;
    dummy.HideStarted().Subscribe([&](ITransition&) { steps.push_back("HideStarted"); });
    dummy.HideCompleted().Subscribe([&](ITransition&) { steps.push_back("HideCompleted"); });
    dummy.ChangeVisibility(false, false, [&] { steps.push_back("started"); }, {});
    EXPECT_EQ(steps, (std::vector<std::string>{"HideStarted", "started", "HideCompleted"}));
    EXPECT_FALSE(dummy.Visible());
}
