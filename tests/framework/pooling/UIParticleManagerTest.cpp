/*
 * Spawns pooled particle effects on a UI canvas and checks where they land, how they sort and when
 * they come back. SetUp builds a canvas, a default parent under it and a pool with one short
 * effect, then each test asks UIParticleManager for that effect by name and steps the engine to
 * let time pass. The manager is reached through static calls, so SetUp and TearDown both reset the
 * static state that would otherwise leak from one test into the next.
 */
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiParticleEmitter.h"
#include "framework/core/CoroutineManager.h"
#include "framework/core/StaticState.h"
#include "framework/pooling/UIParticleManager.h"
#include "framework/pooling/UIParticlePooledItem.h"
#include "support/EngineFixture.h"

using namespace framework;
using engine::Vector3;

namespace {

class Runner : public engine::Component {};

class UIParticleManagerTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        StaticState::ResetAll();
        // Set after ResetAll, so the reset cannot clear the runner again.
        CoroutineManager::Initialize(*engine::GameObject::Create("Runner")->AddComponent<Runner>());
        auto* root = engine::GameObject::Create("Canvas");
        canvas = root->AddComponent<engine::ui::Canvas>();
        effects = &engine::GameObject::Create("Effects", root)->Transform();
        effects->Stretch();
        // The provider captures the fixture and reads canvas when it is called, not now.
        UIParticleManager::SetCanvasProvider([this] { return canvas; });
        engine::Prefab sparkle("Sparkle", [](engine::GameObject& object) {
            auto* emitter = object.AddComponent<engine::ui::UiParticleEmitter>();
            emitter->settings.burst = 5;
            emitter->settings.rate = 0;
            emitter->settings.duration = 0.1f;
            // One burst of 5 with no steady rate, each particle living 0.5 s, leaves nothing alive
            // well before the 1.0 s step in the return test.
            emitter->settings.lifetimeMin = emitter->settings.lifetimeMax = 0.5f;
            emitter->settings.playOnEnable = true;
            object.AddComponent<UIParticlePooledItem>();
        });
        // The scope lasts until SetUp returns, so SetItems and SetDefaultParent both run inside
        // it.
        engine::Engine::BuildScope scope(*engine);
        auto* object = engine::GameObject::Create("Particles");
        pool = object->AddComponent<PoolManager>();
        pool->SetItems({{"Sparkle", 2, sparkle, false, false}});
        object->AddComponent<UIParticleManager>()->SetDefaultParent(effects);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        StaticState::ResetAll();
    }

    engine::ui::Canvas* canvas = nullptr;
    engine::RectTransform* effects = nullptr;
    PoolManager* pool = nullptr;
};

TEST_F(UIParticleManagerTest, AnEffectWithoutParentGoesUnderTheDefaultAtTheCanvasPosition) {
    engine->StepFrames(1);
    // The canvas centre lies at (540, 960), so this point comes out as 640 - 540 = 100 and 1010 -
    // 960 = 50 in the parent's space.
    PooledUIComponent* item = UIParticleManager::Create("Sparkle", {640, 1010, 0});
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetGameObject().Parent(), &effects->GetGameObject());
    EXPECT_NEAR(item->Transform().LocalPosition().x, 100, 1e-3f);
    EXPECT_NEAR(item->Transform().LocalPosition().y, 50, 1e-3f);
    EXPECT_EQ(item->Transform().LocalScale(), Vector3(1, 1, 1));
    EXPECT_EQ(item->SortingOrder(), 0);
    EXPECT_FALSE(item->OverrideSorting());
}

TEST_F(UIParticleManagerTest, AnOrderGivesTheEffectItsOwnSortingOrderUntilItReturns) {
    engine->StepFrames(1);
    auto* other = &engine::GameObject::Create("Popup", &canvas->GetGameObject())->Transform();
    PooledUIComponent* item = UIParticleManager::Create("Sparkle", {540, 960, 0}, other, 30);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetGameObject().Parent(), &other->GetGameObject());
    EXPECT_EQ(item->SortingOrder(), 30);
    // Long enough for the burst to die; the return also undoes the parent and the sorting override
    // that Create had set.
    engine->StepSeconds(1.0);
    EXPECT_FALSE(item->GetGameObject().ActiveSelf()) << "back in the pool once its last particle died";
    EXPECT_EQ(item->GetGameObject().Parent(), &pool->GetGameObject());
    EXPECT_FALSE(item->OverrideSorting());
    EXPECT_EQ(UIParticleManager::Create<UIParticlePooledItem>("Sparkle", {0, 0, 0}), item)
        << "and handed out again";
}

TEST_F(UIParticleManagerTest, WithoutACanvasOrAManagerNothingIsSpawned) {
    UIParticleManager::SetCanvasProvider(nullptr);
    EXPECT_EQ(UIParticleManager::Create("Sparkle", {0, 0, 0}), nullptr);
    EXPECT_TRUE(Logged(engine::LogType::Warning, "no application canvas"));
    EXPECT_FALSE(pool->Instances("Sparkle")[0]->PooledObject().ActiveSelf()) << "nothing was taken";
    // The reset drops the registered manager along with the provider. The provider is set again so
    // that the missing manager alone explains the null results.
    StaticState::ResetAll();
    UIParticleManager::SetCanvasProvider([this] { return canvas; });
    EXPECT_EQ(UIParticleManager::Create("Sparkle", {0, 0, 0}), nullptr) << "no manager registered";
    EXPECT_EQ(UIParticleManager::Create<UIParticlePooledItem>("Sparkle", {0, 0, 0}), nullptr);
}

}  // namespace
