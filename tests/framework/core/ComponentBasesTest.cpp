/*
 * Runs the component base classes inside an engine that is stepped by hand. The tests follow the
 * order of a component's events, how both singleton kinds find or create their instance and when
 * they lose it, and how Debugger colours and filters its lines. Singleton state is static and
 * would outlive an engine, so it is reset before each test body and again after the engine is torn
 * down. An object passed to engine::Destroy is gone only after a frame, so the tests step once
 * before they look at the result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "framework/core/BaseComponent.h"
#include "framework/core/Debugger.h"
#include "framework/core/Singleton.h"
#include "framework/core/SingletonComponent.h"
#include "support/EngineFixture.h"

using namespace framework;

namespace {

class Clock : public SingletonComponent<Clock> {
public:
    // Ends up in the name of the object made on demand, "(singleton) game.Clock".
    static constexpr const char* FullTypeName = "game.Clock";
};

class Rating : public Singleton<Rating> {
public:
    // Shows in the duplicate warning, while the missing-prefab warning and the prefab path use the
    // plain name Rating.
    static constexpr const char* FullTypeName = "game.Rating";
};

class ComponentBasesTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        StaticState::ResetAll();
        engine->Scenes().Register("Other", [](engine::Scene&) {});
    }
    void TearDown() override {
        // The engine goes first, so whatever its teardown does to static state is wiped by the
        // reset after it.
        EngineFixture::TearDown();
        StaticState::ResetAll();
    }
};

TEST_F(ComponentBasesTest, DestructMarksDestroyedFirstAndDestroyedComesAfterTheFrame) {
    auto* component = engine::GameObject::Create("Popup")->AddComponent<BaseComponent>();
    std::vector<std::string> events;
    // One string holds both the quit flag and whether the component already reports itself
    // destroyed, so a wrong order shows in the comparison.
    component->Destructed.Subscribe([&](BaseComponent& c, bool isQuit) {
        events.push_back(std::string("destructed:") + (isQuit ? "quit" : "noquit") +
                         (c.IsDestroyed() ? ":destroyed" : ":alive"));
    });
    component->Destroyed.Subscribe([&](BaseComponent&) { events.push_back("destroyed"); });
    component->Started.Subscribe([&](BaseComponent& c) { events.push_back(c.IsStarted() ? "started" : "?"); });
    // Started fires in a stepped frame; without this step the first entry would be missing.
    engine->Step(engine::Engine::FrameInterval);
    component->Destruct(false);
    EXPECT_EQ(events, (std::vector<std::string>{"started", "destructed:noquit:destroyed"}));
    engine->Step(engine::Engine::FrameInterval);
    EXPECT_EQ(events.back(), "destroyed");
}

TEST_F(ComponentBasesTest, SingletonComponentIsCreatedOnceAndClosesWhenDestroyed) {
    Clock* first = Clock::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetGameObject().Name(), "(singleton) game.Clock");
    EXPECT_EQ(Clock::Instance(), first);
    engine->Scenes().LoadScene("Other");
    EXPECT_EQ(Clock::Instance(), first) << "kept across scene loads";
    engine::Destroy(&first->GetGameObject());
    engine->Step(engine::Engine::FrameInterval);
    // Destroying the registered instance closes the singleton: Instance gives null instead of
    // making a new object, and a later scene load does not reopen it.
    EXPECT_EQ(Clock::Instance(), nullptr);
    engine->Scenes().LoadScene("Other");
    EXPECT_EQ(Clock::Instance(), nullptr) << "none for the rest of the run";
}

TEST_F(ComponentBasesTest, DestroyingAStraySecondInstanceKeepsTheRegisteredOne) {
    Clock* registered = Clock::Instance();
    auto* stray = engine::GameObject::Create("Stray")->AddComponent<Clock>();
    // Only the registered instance may close the singleton, so losing this one must leave Instance
    // as it was.
    engine::Destroy(&stray->GetGameObject());
    engine->Step(engine::Engine::FrameInterval);
    EXPECT_EQ(Clock::Instance(), registered);
}

TEST_F(ComponentBasesTest, TwoInstancesFoundReturnTheFirstAndKeepNeither) {
    // Both exist before the first Instance call, so the lookup finds them and has no reason to
    // create an object.
    auto* a = engine::GameObject::Create("A")->AddComponent<Clock>();
    engine::GameObject::Create("B")->AddComponent<Clock>();
    EXPECT_EQ(Clock::Instance(), a);
    EXPECT_EQ(a->GetGameObject().GetScene(), &engine->ActiveScene());
}

TEST_F(ComponentBasesTest, SingletonFallsBackToAnEmptyObjectAndRejectsDuplicates) {
    Rating* rating = Rating::Instance();
    ASSERT_NE(rating, nullptr);
    EXPECT_TRUE(Logged(engine::LogType::Warning, "No prefab found for Rating, creating empty GameObject."));
    EXPECT_EQ(rating->GetGameObject().GetScene(), &engine->PersistentScene());

    auto* duplicate = engine::GameObject::Create("Second")->AddComponent<Rating>();
    // The raw pointer cannot tell that its object is gone; the Ref turns false.
    engine::Ref<Rating> duplicateRef(duplicate);
    EXPECT_TRUE(Logged(engine::LogType::Warning, "Multiple instances of game.Rating detected. Destroying duplicate."));
    engine->Step(engine::Engine::FrameInterval);
    EXPECT_FALSE(duplicateRef);
    EXPECT_EQ(Rating::Instance(), rating);
}

TEST_F(ComponentBasesTest, SingletonPrefersItsPrefab) {
    // Must come before the first Instance call, which would otherwise fall back to an empty
    // object.
    engine::Resources::RegisterPrefab("Prefabs/Rating", engine::Prefab("RatingPrefab", [](engine::GameObject& root) {
                                          root.AddComponent<Rating>();
                                      }));
    Rating* rating = Rating::Instance();
    ASSERT_NE(rating, nullptr);
    EXPECT_EQ(rating->GetGameObject().Name(), "RatingPrefab");
}

TEST_F(ComponentBasesTest, DebuggerLevelsAndColours) {
    Debugger::LogError("broke");
    EXPECT_TRUE(Logged(engine::LogType::Info, "<color=#FF0000><b>broke</b></color>"));
    Debugger::Log("clamped", engine::Color{2.0f, -1.0f, 0.5f, 1});
    // Channels are clamped to 0..1 and then scaled to a byte: 2 gives FF, -1 gives 00, and 0.5
    // gives 127.5, rounded to 128, which is 80 in hex.
    EXPECT_TRUE(Logged(engine::LogType::Info, "<color=#FF0080><b>clamped</b></color>"));
    // Switching off silences Log and LogSuccess but not warnings and exceptions, so two of the
    // four calls below get through.
    Debugger::SetEnabled(false);
    logs.clear();
    Debugger::Log("hidden");
    Debugger::LogSuccess("hidden");
    Debugger::LogWarning("warned");
    Debugger::LogException(std::runtime_error("thrown"));
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_EQ(logs[0].type, engine::LogType::Warning);
    EXPECT_EQ(logs[1].type, engine::LogType::Exception);
}

}  // namespace
