/*
 * Checks that a sound manager hands clips to its audio sources in turn, and how its single
 * instance is chosen, cleared and kept across scenes. Static state is reset before and after each
 * test while the engine fixture is up, so an instance from one test cannot decide the outcome of
 * the next.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Scene.h"
#include "framework/core/StaticState.h"
#include "framework/zui/SFXManager.h"
#include "support/EngineFixture.h"

using engine::audio::AudioClip;
using engine::audio::AudioSource;
using framework::zui::SFXManager;

namespace {

class SFXManagerTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        framework::StaticState::ResetAll();
    }
    void TearDown() override {
        framework::StaticState::ResetAll();
        EngineFixture::TearDown();
    }
    static std::shared_ptr<const AudioClip> Clip(const std::string& name) {
        return std::make_shared<AudioClip>(name, std::vector<float>(96, 0.0f));
    }
    SFXManager* Make(const std::string& name, int sources) {
        engine::GameObject* object = engine::GameObject::Create(name);
        auto* manager = object->AddComponent<SFXManager>();
        for (int i = 0; i < sources; ++i) {
            // The sources are added after the component, so the list is still empty while
            // AddComponent runs. They sit on child objects of the manager.
            manager->sources.emplace_back(
                engine::GameObject::Create("Source", object)->AddComponent<AudioSource>());
        }
        return manager;
    }
};

}  // namespace

TEST_F(SFXManagerTest, ClipsGoRoundTheSourcesWithTheirVolume) {
    SFXManager* manager = Make("Sfx", 2);
    manager->PlayClip(Clip("a"), 0.5f);
    manager->PlayClip(nullptr, 1);  // ignored: the turn does not move
    manager->PlayClip(Clip("b"), 0.25f);
    manager->PlayClip(Clip("c"), 1);
    // Clip a goes to source 0, b to source 1, and c wraps round to source 0 in place of a. Had the
    // null clip used a turn, b would be on source 0 and c on source 1.
    EXPECT_EQ(manager->sources[0]->Clip()->Name(), "c");
    EXPECT_FLOAT_EQ(manager->sources[0]->Volume(), 1);
    EXPECT_EQ(manager->sources[1]->Clip()->Name(), "b");
    EXPECT_FLOAT_EQ(manager->sources[1]->Volume(), 0.25f);

    manager->Mute(true);
    EXPECT_TRUE(manager->Muted());
    EXPECT_TRUE(manager->sources[0]->Mute());
    EXPECT_TRUE(manager->sources[1]->Mute());
}

TEST_F(SFXManagerTest, WithoutSourcesAPlayLogsAndNothingBreaks) {
    SFXManager* manager = Make("Bare", 0);
    manager->PlayClip(Clip("a"), 1);
    EXPECT_TRUE(Logged(engine::LogType::Info, "no audio source"));
}

TEST_F(SFXManagerTest, TheFirstIsTheInstanceAndASecondDestroysItself) {
    SFXManager* first = Make("First", 1);
    SFXManager* second = Make("Second", 1);
    EXPECT_EQ(SFXManager::Instance(), first);
    // The instance is already settled before this step; the frame is what removes the surplus
    // object from the scene.
    engine->StepFrames(1);
    EXPECT_EQ(engine->ActiveScene().FindRoot("Second"), nullptr);
    (void)second;
    engine::Destroy(&first->GetGameObject());
    engine->StepFrames(1);
    EXPECT_EQ(SFXManager::Instance(), nullptr);
}

TEST_F(SFXManagerTest, KeptAcrossScenesItLeavesItsParent) {
    engine::GameObject* root = engine::GameObject::Create("Root");
    engine::GameObject* child = engine::GameObject::Create("Sfx", root);
    {
        // The flag is set inside the same scope that adds the component, so it is in place by the
        // time the scope closes. The checks follow with no frame stepped.
        engine::Engine::BuildScope build(*engine);
        child->AddComponent<SFXManager>()->dontDestroyOnLoad = true;
    }
    EXPECT_EQ(child->Parent(), nullptr);
    EXPECT_EQ(child->GetScene(), &engine->PersistentScene());
}
