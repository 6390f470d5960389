#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/device/DeviceInfo.h"
#include "engine/scene/GameObject.h"
#include "engine/sdk/common/SdkRecorder.h"
#include "engine/sdk/purchasing/SimulatedStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/util/LocalTimeZone.h"
#include "engine/util/WallClock.h"
#include "framework/purchasing/GrantedTransactions.h"
#include "framework/purchasing/IAPStoreService.h"
#include "framework/serialization/CacheSystem.h"
#include "framework/text/TextMeshProAdapter.h"
#include "framework/zui/UIElementsGroup.h"
#include "framework/zui/ZUIManager.h"
#include "game/clock/TimerController.h"
#include "game/config/RemoteConfig.h"
#include "game/player/User.h"
#include "game/player/UserManager.h"
#include "game/popups/PopupService.h"
#include "game/popups/PurchaseCompletedPopup.h"
#include "game/queue/PurchasePopupQueueCommand.h"
#include "game/queue/QueueCommandExecutor.h"
#include "game/rewards/Reward.h"
#include "game/scenes/PurchasePopups.h"
#include "game/scenes/RewardTemplates.h"
#include "game/startup/DeviceStore.h"
#include "game/startup/GameFixture.h"
#include "game/startup/Loading.h"
#include "game/store/IAPStoreListenerEx.h"
#include "game/store/PurchasedButton.h"
#include "game/store/StoreManager.h"
#include "game/store/UserPurchases.h"
#include "game/ui/UIButton.h"

namespace game_test {

// The game's purchase service over the simulated store, with a switch that loses the store's
// answers, as a game killed between its commit and the answer would.
class KillableListener final : public game::IAPStoreListenerEx {
public:
    bool loseAnswers = false;

    engine::sdk::ProcessingResult ProcessPurchase(engine::sdk::Product& product) override {
        const engine::sdk::ProcessingResult answer = IAPStoreListenerEx::ProcessPurchase(product);
        return loseAnswers ? engine::sdk::ProcessingResult::Pending : answer;
    }
};

// One run of the game over a data folder that survives restarts: the player record, the summary
// popup, the waiting overlay's state, and the purchase service installed as start-up installs it
// with a catalogue of a coin pack, the no-ads product, a no-ads bundle and a product no list sells.
class PurchaseFixture : public GameFixture {
public:
    static inline const engine::DateTime Now{2026, 3, 5, 10, 0, 0, engine::DateTimeKind::Utc};
    static constexpr double Latency = 0.2;
    static constexpr const char* Shop = R"({
        "NoAds": {"id": "no_ads", "rws": [{"type": 5, "A": 1}]},
        "Bundles": [{"id": "bundle_no_ads", "title": "No Ads Bundle",
                     "rws": [{"type": 5, "A": 1}, {"type": 0, "A": 900}]}],
        "Coins": [{"id": "coin_pack_1", "rws": [{"type": 0, "A": 200}, {"type": 3, "A": 9}]}]
    })";

    void SetUp() override {
        GameFixture::SetUp();
        Fresh();
    }
    // A new install: empty game data, on a new store account unless the ledger is kept.
    void Fresh(bool sameAccount = false) {
        StopEngine();
        if (!sameAccount || !account) account = std::make_unique<test::TempFolder>();
        install = std::make_unique<test::TempFolder>();
        StartEngine(install->Path());
        Boot();
    }

    // The game is killed and started again over the same folder.
    // inLoading: the run starts in a scene without the summary popup, as the loading scene.
    void Restart(bool inLoading = false) {
        StopEngine();
        StartEngine(install->Path());
        Boot(inLoading);
    }
    // The loading scene gives way to one that shows summaries.
    void LoadMenu() {
        popup = BuildPopup();
        engine->Scenes().SceneLoaded.Raise("Menu");
        engine->StepFrames(2);
    }

    game::PurchaseCompletedPopup* BuildPopup() {
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
        canvas->AddComponent<engine::ui::CanvasScaler>();
        auto* zui = engine::GameObject::Create("ZUIManager")->AddComponent<framework::zui::ZUIManager>();
        zui->canvases.emplace_back(canvas->GetComponent<engine::ui::Canvas>());
        auto* built = game::BuildPurchaseCompletedPopup(canvas);
        engine->StepFrames(1);
        game::PopupService::Initialize();
        return built;
    }

    void Boot(bool inLoading = false) {
        journal.clear();
        engine::WallClock::Set(Now);
        engine::LocalTimeZone::SetFixedOffset(engine::TimeSpan());
        remote.values = {{"Shop", Shop}};
        remote.values.insert(moreRemote.begin(), moreRemote.end());
        game::RemoteConfig::SetService(&remote);
        game::RemoteConfig::GetRemoteData();
        game::RemoteConfig::SetInitialData(
            std::make_shared<game::RemoteConfig::IntMap>(game::RemoteConfig::IntMap{
                {"coin", 5}, {"hint", 3}, {"connect", 3}, {"pass", 1}, {"max_life", 5}}));
        game::TimerController::Instance()->Initialize(Now);
        manager = engine::GameObject::Create("UserManager")->AddComponent<game::UserManager>();
        manager->Init(game::DeviceStore::Keys().GetString("user"));
        game::RegisterRewardTemplates();
        popup = nullptr;
        if (!inLoading) popup = BuildPopup();
        // The waiting overlay, which lives on with the loading root in every scene.
        auto* overlay = engine::GameObject::Create("Loading")->AddComponent<game::Loading>();
        auto* group = engine::GameObject::Create("Group", &overlay->GetGameObject())
                          ->AddComponent<framework::zui::UIElementsGroup>();
        group->visible = false;
        overlay->group = group;

        engine::sdk::SdkSettings settings;
        settings.dataDir = account->Path();
        settings.iap.latency = Latency;
        settings.iap.deferSeconds = 3;
        Store().Configure(settings);
        auto* object = engine::GameObject::Create("IAPStoreListener");
        listener = object->AddComponent<KillableListener>();
        listener->SetPurchaseTimeout(2);
        listener->PurchaseCompleted().Subscribe([this](engine::sdk::Product& product) {
            journal.push_back("completed:" + product.definition.id);
        });
        listener->PurchaseFailed().Subscribe(
            [this](engine::sdk::Product& product, engine::sdk::PurchaseFailureReason) {
                journal.push_back("failed:" + product.definition.id);
            });
        std::vector<framework::IAPProduct> products{{"coin_pack_1", engine::sdk::ProductType::Consumable},
                                                    {"no_ads", engine::sdk::ProductType::NonConsumable},
                                                    {"bundle_no_ads", engine::sdk::ProductType::NonConsumable},
                                                    {"mystery_pack", engine::sdk::ProductType::Consumable}};
        products.insert(products.end(), moreProducts.begin(), moreProducts.end());
        framework::IAPStoreService::Initialize(listener, products);
        BeforeStoreAnswers();
        Wait(Latency + 0.1);
    }
    // What start-up sets up after installing the service and before the store's first answers.
    virtual void BeforeStoreAnswers() {}

    engine::sdk::SimulatedStore& Store() { return engine->GetSystem<engine::sdk::SimulatedStore>(); }
    void Wait(double seconds) { engine->StepSeconds(seconds); }

    // A buy button as a row makes one: the UIButton, its price label, its product and rewards.
    game::PurchasedButton& Button(const std::string& productId, const std::string& rewardsJson) {
        engine::GameObject* object = engine::GameObject::Create("Buy_" + productId);
        object->AddComponent<engine::ui::Button>();
        object->AddComponent<game::UIButton>();
        auto* label = engine::GameObject::Create("Price", object);
        auto* adapter = label->AddComponent<framework::TextMeshProAdapter>();
        adapter->SetTarget(label->AddComponent<engine::ui::Text>());
        auto* button = object->AddComponent<game::PurchasedButton>();
        button->priceText = adapter;
        button->SetProductId(productId);
        button->Completed.Subscribe(
            [this, productId](framework::IAPItem&) { journal.push_back("button:completed:" + productId); });
        button->Failed.Subscribe([this, productId](engine::sdk::PurchaseFailureReason) {
            journal.push_back("button:failed:" + productId);
        });
        button->Initialize(rewardsJson.empty() ? std::vector<std::shared_ptr<game::Reward>>()
                                               : game::StoreManager::ToRewards(rewardsJson));
        return *button;
    }

    int Coins() const { return manager->user->Coin(); }
    int SavedCoins() const {
        return nlohmann::json::parse(game::DeviceStore::Keys().GetString("user"))["coin"].get<int>();
    }
    std::string Purchases() const {
        return framework::CacheSystem::DataStorage().Read<std::string>("user_purchases", std::string());
    }
    std::vector<std::string> Answers() {
        std::vector<std::string> answers;
        for (const auto& call :
             engine->GetSystem<engine::sdk::SdkRecorder>().Calls("store", "ProcessPurchase"))
            answers.push_back(call["answer"]["result"].get<std::string>());
        return answers;
    }
    // The names of the analytics events logged so far.
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const auto& call : engine->GetSystem<engine::sdk::SdkRecorder>().Calls("analytics", "LogEvent"))
            names.push_back(call["request"]["name"].get<std::string>());
        return names;
    }
    std::size_t PendingInLedger() { return Store().Ledger()->Pending().size(); }
    // The summary: "shown: Coin 200" while the popup is up, "queued: ..." for each queued one.
    std::vector<std::string> Summaries() const {
        std::vector<std::string> out;
        auto describe = [](const std::vector<std::shared_ptr<game::Reward>>& rewards) {
            std::string text;
            for (const auto& reward : rewards)
                text += (text.empty() ? "" : ", ") + reward->GetID() + " " + std::to_string(reward->Amount);
            return text;
        };
        // A begun summary stays at the head of the queue while its popup is up.
        if (popup && popup->Visible()) return {popup->Title() + ": " + describe(popup->Rewards())};
        for (const auto& command : game::QueueCommandExecutor::GetItems(0)) {
            if (auto* summary = dynamic_cast<game::PurchasePopupQueueCommand*>(command.get()))
                out.push_back("queued " + summary->Title() + ": " + describe(summary->Rewards()));
        }
        return out;
    }

    // Added by a derived fixture to the remote values and to the catalogue.
    std::map<std::string, std::string> moreRemote;
    std::vector<framework::IAPProduct> moreProducts;
    std::unique_ptr<test::TempFolder> account;
    std::unique_ptr<test::TempFolder> install;
    FakeRemoteConfig remote;
    game::UserManager* manager = nullptr;
    game::PurchaseCompletedPopup* popup = nullptr;
    KillableListener* listener = nullptr;
    std::vector<std::string> journal;
};

}  // namespace game_test
