/*
 * Checks scene changes and the resource cache on a running engine. The fixture registers two
 * scenes that each build one root object, gives one of them a path alias and starts in Menu. Tests
 * then load synchronously, which takes effect within the call, or asynchronously, which needs
 * engine steps to advance.
 */
#include <gtest/gtest.h>

#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class SceneManagerTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        // The base set-up has to come first, because the lines below already use the engine.
        EngineFixture::SetUp();
        engine->Scenes().Register("Menu", [](Scene&) { GameObject::Create("MenuRoot"); });
        engine->Scenes().Register("Main", [](Scene&) { GameObject::Create("MainRoot"); });
        engine->Scenes().RegisterAlias("Scenes/Menu", "Menu");
        engine->Scenes().LoadScene("Menu");
    }
};

TEST_F(SceneManagerTest, LoadKeepsPersistentObjectsAndDestroysTheRest) {
    // Ref turns false once its object is destroyed, which a raw pointer could not show after the
    // load.
    Ref<GameObject> menuRoot(engine->ActiveScene().FindRoot("MenuRoot"));
    auto* kept = GameObject::Create("Kept");
    auto* keptChild = GameObject::Create("Child", kept);
    // Marking the parent is enough: the child is not marked itself, yet it must survive with it.
    DontDestroyOnLoad(kept);
    Ref<GameObject> keptRef(kept), childRef(keptChild);
    auto* loose = GameObject::Create("Loose");
    Ref<GameObject> looseRef(loose);

    engine->Scenes().LoadScene("Main");
    EXPECT_FALSE(menuRoot);
    EXPECT_FALSE(looseRef);
    EXPECT_TRUE(keptRef);
    EXPECT_TRUE(childRef);
    EXPECT_EQ(engine->Scenes().ActiveSceneName(), "Main");
    EXPECT_NE(engine->ActiveScene().FindRoot("MainRoot"), nullptr);
}

TEST_F(SceneManagerTest, AsyncLoadHoldsAtNinetyPercentForAFrame) {
    auto load = engine->Scenes().LoadSceneAsync("Scenes/Menu");
    std::vector<float> progress;
    bool completed = false;
    load->Completed.Subscribe([&] { completed = true; });
    for (int i = 0; i < 4; ++i) {
        engine->Step(Engine::FrameInterval);
        progress.push_back(load->Progress());
    }
    // Steps one and two read 0.9, steps three and four read 1.0. The alias resolves to Menu, which
    // is already active and still loads again.
    EXPECT_EQ(progress, (std::vector<float>{0.9f, 0.9f, 1.0f, 1.0f}));
    EXPECT_TRUE(load->IsDone());
    EXPECT_TRUE(completed);
}

TEST_F(SceneManagerTest, LoadsQueueAndRunOneAtATime) {
    auto first = engine->Scenes().LoadSceneAsync("Main");
    auto second = engine->Scenes().LoadSceneAsync("Menu");
    std::vector<std::string> loaded;
    // Subscribing after both requests misses nothing, since neither load finishes inside
    // LoadSceneAsync.
    engine->Scenes().SceneLoaded.Subscribe([&](const std::string& name) { loaded.push_back(name); });
    engine->StepFrames(8);
    EXPECT_EQ(loaded, (std::vector<std::string>{"Main", "Menu"}));
}

TEST_F(SceneManagerTest, UnknownSceneIsRefused) {
    EXPECT_THROW(engine->Scenes().LoadSceneAsync("Nowhere"), std::invalid_argument);
    EXPECT_EQ(engine->Scenes().ActiveSceneName(), "Menu");
}

TEST_F(SceneManagerTest, ResourcesLoadByPathAndTypeAndUnloadWhenUnused) {
    int loads = 0;
    Resources::RegisterAsset<std::string>("Data/Greeting", [&] {
        ++loads;
        return std::make_shared<std::string>("hello");
    });
    EXPECT_EQ(*Resources::Load<std::string>("Data/Greeting"), "hello");
    EXPECT_EQ(Resources::Load<int>("Data/Greeting"), nullptr) << "wrong type";
    EXPECT_EQ(Resources::Load<std::string>("Data/Missing"), nullptr);
    // While this pointer lives, the unload below must spare the asset, so the loader count stays
    // at 1.
    auto held = Resources::Load<std::string>("Data/Greeting");
    Resources::UnloadUnusedAssets();
    Resources::Load<std::string>("Data/Greeting");
    EXPECT_EQ(loads, 1) << "held assets stay cached";
    // With the last outside owner gone, the unload drops the cached copy and the next Load runs
    // the loader again, giving 2.
    held.reset();
    Resources::UnloadUnusedAssets();
    Resources::Load<std::string>("Data/Greeting");
    EXPECT_EQ(loads, 2);

    Resources::RegisterPrefab("Prefabs/Tile", Prefab("Tile", [](GameObject&) {}));
    ASSERT_NE(Resources::LoadPrefab("Prefabs/Tile"), nullptr);
    // The instance takes the name given to the Prefab, not the path it was registered under.
    EXPECT_EQ(Instantiate(*Resources::LoadPrefab("Prefabs/Tile"))->Name(), "Tile");
    EXPECT_EQ(Resources::LoadPrefab("Prefabs/None"), nullptr);
}

}  // namespace
