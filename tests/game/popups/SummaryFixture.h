#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/input/EventSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/tasks/Wait.h"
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

namespace summary_test {

// An icon that lands when the test says so.
class HeldIcon final : public game::ICollectable {
public:
    void SetPosition(engine::Vector3) override {}
    float Duration() const override { return 0.5f; }
    void SetDuration(float) override {}
    float Delay() const override { return _delay; }
    void SetDelay(float seconds) override { _delay = seconds; }
    bool AutoDestruct() const override { return true; }
    void SetAutoDestruct(bool) override {}
    void Initialize(engine::Vector3, engine::Vector2, Callback completed, Callback) override {
        _completed = std::move(completed);
    }
    void Prepare(std::shared_ptr<engine::render::Sprite>) override {}
    void ChangeEndValue(engine::Vector2) override {}

    void Land() {
        if (auto completed = std::exchange(_completed, nullptr)) completed(*this);
    }

private:
    Callback _completed;
    float _delay = 0;
};

// The scene's icon spawner, holding every icon in the air until the test lands it. Its routine
// lives as long as the flight, as the real spawner's does.
class HeldIcons final : public game::ICollectableService {
public:
    engine::Routine Collect(std::string_view, engine::Vector3, engine::Vector3, std::string, int count,
                            game::ICollectable::Callback completed, game::ICollectable::Callback created,
                            game::ICollectable::Callback initialised) override {
        for (int i = 0; i < count; ++i) {
            icons.push_back(std::make_unique<HeldIcon>());
            icons.back()->Initialize({}, {}, completed, initialised);
            if (created) created(*icons.back());
        }
        while (_landed < icons.size()) co_yield nullptr;
    }
    // Lands the next n icons in the order they were spawned.
    void Land(std::size_t n = 1) {
        for (std::size_t i = 0; i < n && _landed < icons.size(); ++i) icons[_landed++]->Land();
    }
    void LandAll() { Land(icons.size()); }
    std::size_t InTheAir() const { return icons.size() - _landed; }

    std::vector<std::unique_ptr<HeldIcon>> icons;

private:
    std::size_t _landed = 0;
};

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

    void BuildScene(bool rowTemplate = true) {
        if (rowTemplate) game::RegisterRewardTemplates();
        engine::GameObject::Create("App")->AddComponent<game::App>();
        Manager();
        framework::CoroutineManager::Initialize(
            *engine::GameObject::Create("Runner")->AddComponent<Runner>());
        icons = std::make_shared<HeldIcons>();
        game::CollectableService::Initialize(icons);
        audio = engine::GameObject::Create("Audio")->AddComponent<game::GameAudioManager>();
        audio->rewardScreenID = "reward";
        audio->coinMoveID = "coin";
        engine::GameObject* popups = engine::GameObject::Create("Popups", canvas);
        popups->Transform().Stretch();
        popup = game::BuildPurchaseCompletedPopup(popups);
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
    std::vector<std::string> Sounds() {
        auto& system = engine->GetSystem<engine::audio::AudioSystem>();
        auto requests = system.Requests();
        system.ClearRequests();
        return requests;
    }

    game::PurchaseCompletedPopup* popup = nullptr;
    game::GameAudioManager* audio = nullptr;
    std::shared_ptr<HeldIcons> icons;
};

}  // namespace summary_test
