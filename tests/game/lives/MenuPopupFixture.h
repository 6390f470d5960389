#pragma once

#include <memory>

#include "engine/input/EventSystem.h"
#include "engine/input/PointerEventData.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "framework/zui/ZUIManager.h"
#include "game/app/App.h"
#include "game/config/RemoteConfig.h"
#include "game/player/PlayerFixture.h"
#include "game/popups/PopupService.h"
#include "game/ui/UIButton.h"

namespace game_test {

inline void Press(game::UIButton& button) {
    engine::input::PointerEventData data;
    button.OnPointerClick(data);
}

// A player record with a fresh start (five lives at most, five coins), a 1080 x 1920 canvas with
// the transition manager and the App's input locks, and a life price of 250 coins; each test
// builds the popups it needs under `popups`, then calls Ready.
class MenuPopupFixture : public PlayerFixture {
public:
    static constexpr int LifePrice = 250;

    void SetUp() override {
        PlayerFixture::SetUp();
        game::RemoteConfig::SetBoosterPrices(
            std::make_shared<game::RemoteConfig::IntMap>(game::RemoteConfig::IntMap{{"life", LifePrice}}));
        user = &FreshUser();
        canvas = engine::GameObject::Create("Canvas");
        auto* canvasComponent = canvas->AddComponent<engine::ui::Canvas>();
        canvas->AddComponent<engine::ui::CanvasScaler>();
        app = canvas->AddComponent<game::App>();
        auto* manager = engine::GameObject::Create("ZUIManager")->AddComponent<framework::zui::ZUIManager>();
        manager->canvases.emplace_back(canvasComponent);
        popups = engine::GameObject::Create("Popups", canvas);
        popups->Transform().Stretch();
    }

    // A new engine and record for the next row of a table.
    void Restart() {
        StopEngine();
        SetUp();
    }
    // After the popups are built: their first frame, then the registry.
    void Ready() {
        engine->StepFrames(1);
        game::PopupService::Initialize();
    }
    void Seconds(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += engine::Engine::FrameInterval) engine->StepFrames(1);
    }
    bool InputEnabled() const { return engine::input::EventSystem::Current().IsEnabled(); }

    game::User* user = nullptr;
    game::App* app = nullptr;
    engine::GameObject* canvas = nullptr;
    engine::GameObject* popups = nullptr;
};

}  // namespace game_test
