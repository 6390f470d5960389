#pragma once

#include <memory>
#include <string>

#include "engine/scene/GameObject.h"
#include "framework/core/StaticState.h"
#include "framework/json/JsonEditableData.h"
#include "framework/serialization/CacheSystem.h"
#include "game/clock/TimerController.h"
#include "game/config/RemoteConfig.h"
#include "game/offers/OfferManager.h"
#include "game/player/User.h"
#include "game/startup/GameFixture.h"

namespace game_test {

// A game clock at a chosen time, remote "Stores" and "Rules", an offer manager with the three
// shipped looks known, a player at level 6.
class OfferFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        game::User::SetLevel(6);
    }

    // A launch over the saved state so far: the clock at now, these remote offers and rules, a
    // new offer manager that knows the three shipped looks.
    void Launch(const std::string& offers, const std::string& rules = R"({"Offers": {}})") {
        if (manager) engine::DestroyImmediate(&manager->GetGameObject());
        framework::StaticState::ResetAll();
        game::DeviceStore::Install(store);
        game::LoadingManager::InitCacheSystem();
        game::RemoteConfig::SetService(&remote);
        game::RemoteConfig::SetGameConfig(std::make_shared<game::RemoteConfig::IntMap>(
            game::RemoteConfig::IntMap{{"show_interstitial_level", 6}}));
        game::RemoteConfig::SetRules(std::make_shared<framework::JsonEditableData>(rules));
        At(now);
        remote.values["Stores"] = R"({"Offers": {"Default": )" + offers + "}}";
        game::RemoteConfig::PrepareStores();
        manager = engine::GameObject::Create("OfferManager")->AddComponent<game::OfferManager>();
        manager->Looks().Add("offer_plain", {"OfferPopupItem", "OfferButton", "DefaultOfferData"});
        manager->Looks().Add("offer_noads", {"NoAdsOfferPopupItem", "OfferButton", ""});
        manager->Looks().Add("offer_choose_one", {"ChooseOneOfferPopupItem", "OfferButton", "ChooseOneOfferData"});
    }
    // Moves the clock within the launch.
    void At(engine::DateTime time) {
        now = time;
        game::TimerController::Instance()->Initialize(time);
    }

    engine::DateTime now{2026, 3, 5, 10, 0, 0, engine::DateTimeKind::Utc};
    FakeRemoteConfig remote;
    game::OfferManager* manager = nullptr;
};

}  // namespace game_test
