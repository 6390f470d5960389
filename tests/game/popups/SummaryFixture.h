/*
 * Builds the scene that the purchase summary tests share and gives them control over when reward
 * icons land. BuildScene creates the app, the manager, a routine runner, the icon service, the
 * audio manager and the popup, in that order, then steps a frame and initializes the popup
 * service. The icon service is shared between the game and a small wrapper, so icons spawned by
 * the popup are the ones a test lands. The remaining helpers read back rows, title, input state
 * and sounds.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/input/EventSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "framework/core/CoroutineManager.h"
#include "game/app/App.h"
#include "game/audio/GameAudioManager.h"
#include "game/collectables/CollectableService.h"
#include "game/popups/PopupService.h"
#include "game/popups/PurchaseCompletedPopup.h"
#include "game/rewards/CoinReward.h"
#include "game/rewards/RewardComponent.h"
#include "game/scenes/PurchasePopups.h"
#include "game/scenes/RewardTemplates.h"
#include "tests/game/GameFixture.h"
#include "tests/game/rewards/HeldService.h"

namespace summary_test {

// The shared held spawner, landing its icons in the order they were spawned.
class HeldIcons {
public:
    explicit HeldIcons(std::shared_ptr<game_test::HeldService> service) : _service(std::move(service)) {}
    // Lands up to n more icons and stops quietly when none are left. With eight spawned, Land(7)
    // takes indexes 0 to 6 and a following Land() takes index 7. The index moves on before the
    // icon's Land runs, so code reacting to the landing already sees it counted.
    void Land(std::size_t n = 1) {
        for (std::size_t i = 0; i < n && _landed < _service->icons.size(); ++i)
            _service->icons[_landed++]->Land();
    }
    // The total is at least the number still in the air, and the bound in Land cuts off the
    // excess.
    void LandAll() { Land(_service->icons.size()); }
    std::size_t Spawned() const { return _service->icons.size(); }
    std::size_t InTheAir() const { return _service->icons.size() - _landed; }

private:
    std::shared_ptr<game_test::HeldService> _service;
    std::size_t _landed = 0;
};

// An empty component whose only role is to be handed to the coroutine manager.
class Runner : public engine::Component {};

template <class T>
std::shared_ptr<T> Make(int amount) {
    auto reward = std::make_shared<T>();
    reward->Amount = amount;
    return reward;
}

// A scene with an App, the transition manager, a routine runner, a held icon spawner, the audio
// manager and the summary popup from its scene builder, with the game's reward templates.
class SummaryFixture : public game_testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        BuildScene();
    }

    // Without rowTemplate the reward templates are not registered, which is how a test gets a
    // popup that cannot build rows. Such a test calls Restart first, because SetUp has already
    // registered them.
    void BuildScene(bool rowTemplate = true) {
        if (rowTemplate) game::RegisterRewardTemplates();
        engine::GameObject::Create("App")->AddComponent<game::App>();
        Manager();
        framework::CoroutineManager::Initialize(
            *engine::GameObject::Create("Runner")->AddComponent<Runner>());
        auto service = std::make_shared<game_test::HeldService>();
        game::CollectableService::Initialize(service);
        // Wraps the same service that was just given to the game. A second instance would stay
        // empty while the popup's icons went to the first.
        icons = std::make_shared<HeldIcons>(service);
        audio = engine::GameObject::Create("Audio")->AddComponent<game::GameAudioManager>();
        // These IDs appear in the recorded requests, for example as "play sound reward".
        audio->rewardScreenID = "reward";
        audio->coinMoveID = "coin";
        engine::GameObject* popups = engine::GameObject::Create("Popups", canvas);
        popups->Transform().Stretch();
        popup = game::BuildPurchaseCompletedPopup(popups);
        // The manager discovers the popup during this frame, so the service is initialized after
        // it.
        Frame();
        game::PopupService::Initialize();
    }

    // The rows' amount texts, in order.
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        for (game::RewardComponent* row : popup->RewardComponents()) rows.push_back(row->Text());
        return rows;
    }
    std::string Title() const { return popup->titleText->GetText(); }
    static bool InputOn() { return engine::input::EventSystem::Current().IsEnabled(); }
    // Clears what it returns, so call it once before an action to drop earlier requests.
    std::vector<std::string> Sounds() {
        auto& system = engine->GetSystem<engine::audio::AudioSystem>();
        auto requests = system.Requests();
        system.ClearRequests();
        return requests;
    }

    // Assigned anew by each BuildScene; subscriptions made on the earlier popup do not carry over.
    game::PurchaseCompletedPopup* popup = nullptr;
    game::GameAudioManager* audio = nullptr;
    std::shared_ptr<HeldIcons> icons;
};

}  // namespace summary_test
