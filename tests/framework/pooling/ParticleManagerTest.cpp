/*
 * Checks that ParticleManager takes effects from a pool, places them and gets them back once they
 * have finished playing. The fixture puts a PoolManager and a ParticleManager on one object, with
 * a single instance of a short burst effect. Create is static and works through the manager
 * currently registered, so the static state is reset around each test and, in one case, in the
 * middle of it.
 */
#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "engine/ui/WorldParticleEmitter.h"
#include "framework/core/StaticState.h"
#include "framework/pooling/ParticleManager.h"
#include "framework/pooling/ParticlePooledItem.h"
#include "support/EngineFixture.h"

using namespace framework;
using engine::Vector3;

namespace {

class ParticleManagerTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        StaticState::ResetAll();
        engine::Prefab unlocked("Unlocked", [](engine::GameObject& object) {
            auto* emitter = object.AddComponent<engine::ui::WorldParticleEmitter>();
            // One burst and no continuous rate: the effect ends after at most 0.1 s of emission
            // plus 0.5 s of particle life, well within the one second that the tests step.
            emitter->settings.burst = 8;
            emitter->settings.rate = 0;
            emitter->settings.duration = 0.1f;
            emitter->settings.lifetimeMin = emitter->settings.lifetimeMax = 0.5f;
            emitter->settings.playOnEnable = true;
            object.AddComponent<ParticlePooledItem>();
        });
        // The scope delays start-up until it closes, so the entries set below are in place when
        // the pool fills itself.
        engine::Engine::BuildScope scope(*engine);
        auto* object = engine::GameObject::Create("Particles");
        pool = object->AddComponent<PoolManager>();
        // One instance and no growth, so a second request fails while the first effect is still
        // playing.
        pool->SetItems({{"Unlocked", 1, unlocked, false, false}});
        object->AddComponent<ParticleManager>();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        StaticState::ResetAll();
    }
    PoolManager* pool = nullptr;
};

TEST_F(ParticleManagerTest, AnEffectIsPlacedSortedAndReturnsWhenItStops) {
    auto* lock = &engine::GameObject::Create("DayButton")->Transform();
    lock->SetPosition({300, 400, 0});
    PooledComponent* item = ParticleManager::Create("Unlocked", {10, 20, 0}, lock, 12);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetGameObject().Parent(), &lock->GetGameObject());
    // The position is an offset from the parent: 300 + 10 and, below, 400 + 20.
    EXPECT_NEAR(item->Transform().Position().x, 310, 1e-3f);
    EXPECT_NEAR(item->Transform().Position().y, 420, 1e-3f);
    auto* emitter = item->GetComponent<engine::ui::WorldParticleEmitter>();
    EXPECT_EQ(emitter->SortingOrder(), 12);
    EXPECT_EQ(ParticleManager::Create("Unlocked", {0, 0, 0}), nullptr) << "the one instance is out";
    engine->StepSeconds(1.0);
    EXPECT_FALSE(item->GetGameObject().ActiveSelf()) << "back in the pool once stopped";
    EXPECT_EQ(item->GetGameObject().Parent(), &pool->GetGameObject());
    // The pool cannot grow, so getting an effect here proves that the first instance was returned
    // and reused.
    auto* again = ParticleManager::Create<ParticlePooledItem>("Unlocked", {5, 5, 0});
    EXPECT_EQ(again, item);
    EXPECT_EQ(again->GetGameObject().Parent(), nullptr) << "no parent: a scene root";
    engine->StepSeconds(1.0);
    EXPECT_FALSE(again->GetGameObject().ActiveSelf()) << "and back again after its second play";
}

TEST_F(ParticleManagerTest, WithoutAManagerOrForAnUnknownEffectNothingIsSpawned) {
    EXPECT_EQ(ParticleManager::Create("Missing", {0, 0, 0}), nullptr);
    EXPECT_TRUE(Logged(engine::LogType::Warning, "no pool has the id \"Missing\""));
    // The objects still exist, but without its static registration the manager cannot be found,
    // and both forms of Create return null.
    StaticState::ResetAll();
    EXPECT_EQ(ParticleManager::Create("Unlocked", {0, 0, 0}), nullptr);
    EXPECT_EQ(ParticleManager::Create<ParticlePooledItem>("Unlocked", {0, 0, 0}), nullptr);
}

}  // namespace
