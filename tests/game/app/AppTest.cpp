/*
 * Checks App's keyed input locks, its one-second watchdog and its static getters, then the small
 * text and parameter helpers beside it. Locks are taken and released through static calls that act
 * on the live App, and their effect is read from the engine's current EventSystem. Tests therefore
 * create an App before locking, and step frames wherever a result depends on time or on a
 * component's update. The fixture resets static state around each test.
 */
#include <gtest/gtest.h>

#include "engine/input/EventSystem.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "framework/text/TextMeshProInitializer.h"
#include "framework/text/TextMeshProInitializerData.h"
#include "framework/text/TextMeshProSpriteManager.h"
#include "game/app/App.h"
#include "game/app/SceneParameters.h"
#include "game/app/TextMeshProSyncFontSize.h"
#include "game/app/TextMeshProTextSpriteAdapter.h"
#include "tests/game/GameFixture.h"

using game::App;

namespace {

class AppTest : public game_testing::GameFixture {
protected:
    App* MakeApp() { return engine::GameObject::Create("App")->AddComponent<App>(); }
    // Looks up the current event system on every call, so it stays valid after Restart replaces
    // the engine.
    static bool InputOn() { return engine::input::EventSystem::Current().IsEnabled(); }
};

}  // namespace

TEST_F(AppTest, InputLocksAreASetOfKeys) {
    struct Row {
        const char* name;
        std::function<void()> run;
        bool inputOn;
    };
    const Row rows[] = {
        {"A twice, released once",
         [] {
             App::DisabledEventSystem("A");
             App::DisabledEventSystem("A");
             // One release undoes both takes because keys form a set; a counter would still stand
             // at 1 and keep input off.
             App::EnabledEventSystem("A");
         },
         true},
        {"A and B, A released",
         [] {
             App::DisabledEventSystem("A");
             App::DisabledEventSystem("B");
             App::EnabledEventSystem("A");
         },
         false},
        {"A and B, both released",
         [] {
             App::DisabledEventSystem("A");
             App::DisabledEventSystem("B");
             App::EnabledEventSystem("B");
             App::EnabledEventSystem("A");
         },
         true},
        {"a key never taken, released while none is held",
         [] {
             // Input goes off here without a key, so the set is empty when the unknown key is
             // released, and that alone turns input back on.
             engine::input::EventSystem::Current().SetEnabled(false);
             App::EnabledEventSystem("never");
         },
         true},
        {"a key never taken, released while another is held",
         [] {
             App::DisabledEventSystem("held");
             App::EnabledEventSystem("never");
         },
         false},
    };
    for (const Row& row : rows) {
        // Each row needs a new engine and App, or a key left held by one row, such as "B" in the
        // second, would keep input off in the next. The App must exist before the row runs, since
        // locks do nothing without one.
        Restart();
        MakeApp();
        row.run();
        EXPECT_EQ(InputOn(), row.inputOn) << row.name;
    }
}

TEST_F(AppTest, TheWatchdogGivesBackInputSwitchedOffWithoutAKeyWithinASecond) {
    MakeApp();
    Frames(5);
    engine::input::EventSystem::Current().SetEnabled(false);
    // Slightly more than one watchdog period, so a tick falls inside the wait wherever the five
    // earlier frames left the timer.
    Seconds(1.05);
    EXPECT_TRUE(InputOn());

    App::DisabledEventSystem("held");
    // Long enough for several ticks, each of which must leave input off while the key is held.
    Seconds(3);
    EXPECT_FALSE(InputOn()) << "a held key keeps input off";
}

TEST_F(AppTest, TheWatchdogTicksEverySecond) {
    MakeApp();
    Seconds(0.2);
    engine::input::EventSystem::Current().SetEnabled(false);
    Seconds(0.7);  // 0.9 s after the App began: before its first tick
    EXPECT_FALSE(InputOn());
    // Brings the total to 1.1 s, past the tick at 1 s. Together with the check at 0.9 s this shows
    // that the period runs from the App's start, not from the moment input went off.
    Seconds(0.2);
    EXPECT_TRUE(InputOn());
}

TEST_F(AppTest, DestroyingTheAppGivesInputBackAndForgetsItsKeys) {
    App* app = MakeApp();
    App::DisabledEventSystem("A");
    App::DisabledEventSystem("B");
    EXPECT_EQ(App::Instance(), app);
    engine::Destroy(&app->GetGameObject());
    // The checks wait for a frame, so they don't rely on the cleanup happening inside the Destroy
    // call.
    Frame();
    EXPECT_TRUE(InputOn());
    EXPECT_EQ(App::Instance(), nullptr);
    // IsHeld can be asked with no App alive and then answers false.
    EXPECT_FALSE(App::IsHeld("A"));
}

TEST_F(AppTest, TheInputSwitchNamesTheKeysHeldWhileTheAppStands) {
    App* app = MakeApp();
    auto& events = engine::input::EventSystem::Current();
    EXPECT_TRUE(events.HeldLocks().empty());
    App::DisabledEventSystem("LevelInter");
    App::DisabledEventSystem("Mistake");
    App::EnabledEventSystem("Mistake");
    App::DisabledEventSystem("Pass");
    // "Mistake" was released before "Pass" was taken, so it must be gone while its neighbours
    // stay. The vectors are compared element by element, so order counts.
    EXPECT_EQ(events.HeldLocks(), (std::vector<std::string>{"LevelInter", "Pass"}));
    engine::Destroy(&app->GetGameObject());
    Frame();
    EXPECT_TRUE(events.HeldLocks().empty()) << "nothing is named once the app is gone";
}

TEST_F(AppTest, WithoutAnAppLocksLogAndLeaveInputAlone) {
    App::DisabledEventSystem("A");
    EXPECT_TRUE(InputOn());
    EXPECT_TRUE(Logged(engine::LogType::Info, "no App"));
    EXPECT_EQ(App::GetCanvas(), nullptr);
    EXPECT_EQ(App::GetPlayButton(), nullptr);
    EXPECT_EQ(App::GetEventSystem(), nullptr);
    EXPECT_EQ(App::GetEventManager(), nullptr);
}

TEST_F(AppTest, TheGettersHandOutTheScenesPieces) {
    engine::Scene* scene = &engine->ActiveScene();
    App* app = nullptr;
    {
        // The canvas and scaler are assigned while the scope is open, and the getters are read
        // only after it closes.
        engine::Engine::BuildScope build(*engine);
        app = MakeApp();
        app->canvas = canvas->GetComponent<engine::ui::Canvas>();
        app->scaler = canvas->GetComponent<engine::ui::CanvasScaler>();
    }
    EXPECT_EQ(App::GetCanvas(), canvas->GetComponent<engine::ui::Canvas>());
    EXPECT_EQ(App::GetCanvasScaler(), canvas->GetComponent<engine::ui::CanvasScaler>());
    // Nothing assigned this one: with an App present, the getter returns the engine's current
    // event system.
    EXPECT_EQ(App::GetEventSystem(), &engine::input::EventSystem::Current());
    EXPECT_EQ(App::GetScenePlace(), scene->Name());
}

TEST_F(AppTest, FontSizeFollowsTheTargetOnceAndThenOnlyWhenTheTextChanges) {
    auto* target = engine::GameObject::Create("Target", canvas)->AddComponent<engine::ui::Text>();
    target->SetFontSize(40);
    engine::GameObject* object = engine::GameObject::Create("Synced", canvas);
    auto* text = object->AddComponent<engine::ui::Text>();
    text->SetAutoSize(true);
    auto* sync = object->AddComponent<game::TextMeshProSyncFontSize>();
    sync->target = target;
    // The factor is added to the target's size, not multiplied: 40 + (-4) = 36.
    sync->factor = -4;
    Frame();
    EXPECT_FLOAT_EQ(text->FontSize(), 36);
    // Auto sizing was switched on above; the sync turns it off so that the copied size holds.
    EXPECT_FALSE(text->AutoSize());
    target->SetFontSize(50);
    Frame();
    EXPECT_FLOAT_EQ(text->FontSize(), 36) << "a change of the target alone is not followed";
    // Changing the text's own size triggers a new sync, which replaces 20 with the target's
    // present size plus the factor: 50 - 4 = 46.
    text->SetFontSize(20);
    Frame();
    EXPECT_FLOAT_EQ(text->FontSize(), 46);
}

TEST_F(AppTest, SceneParametersStartWithTheirValuesAndReset) {
    // Every field gets a value unlike its starting one, so a field that Reset skipped would show.
    // Note that menu starts at 1, not 0.
    game::SceneParameters::menu = 0;
    game::SceneParameters::gainedCoins = 30;
    game::SceneParameters::selectedDate = engine::DateTime(2025, 3, 5);
    game::SceneParameters::openNoAds = true;
    game::SceneParameters::Reset();
    EXPECT_EQ(game::SceneParameters::menu, 1);
    EXPECT_EQ(game::SceneParameters::gainedCoins, 0);
    EXPECT_FALSE(game::SceneParameters::selectedDate.has_value());
    EXPECT_FALSE(game::SceneParameters::openNoAds);
}

TEST_F(AppTest, TheIconTextAdapterFeedsEveryGeneratedTextToTheSpriteManager) {
    framework::TextMeshProInitializerData::Register();
    framework::TextMeshProInitializer* initializer = nullptr;
    framework::TextMeshProSpriteManager* sprites = nullptr;
    {
        engine::Engine::BuildScope build(*engine);
        engine::GameObject* object = engine::GameObject::Create("Reward", canvas);
        initializer = object->AddComponent<framework::TextMeshProInitializer>();
        // The text is set before the adapter exists, so this first text must still reach the
        // sprite manager once the frame has run.
        initializer->SetText("Win 5 <sprite name=coin>");
        sprites = object->AddComponent<framework::TextMeshProSpriteManager>();
        auto* adapter = object->AddComponent<game::TextMeshProTextSpriteAdapter>();
        adapter->initializer = initializer;
        adapter->spriteManager = sprites;
    }
    Frame();
    // Fatal on failure, because the lines below dereference the text mesh.
    ASSERT_NE(initializer->TextMesh(), nullptr);
    EXPECT_EQ(sprites->TextComponent(), initializer->TextMesh());
    EXPECT_EQ(sprites->SpriteNames(), std::vector<std::string>{"coin"});
    // The manager keeps the real sprite name in its own list and leaves a "default" tag in its
    // place in the shown text.
    EXPECT_EQ(initializer->TextMesh()->GetText(), "Win 5 <sprite name=default>");
    // No frame is stepped after this call, so a later text has to pass through the adapter at
    // once, replacing the old sprite list instead of adding to it.
    initializer->SetText("<sprite name=hint> x2");
    EXPECT_EQ(sprites->SpriteNames(), std::vector<std::string>{"hint"});
    EXPECT_EQ(initializer->TextMesh()->GetText(), "<sprite name=default> x2");
}
