#pragma once

#include <memory>
#include <string>

#include "engine/loop/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "framework/core/StaticState.h"
#include "framework/zui/Popup.h"
#include "framework/zui/UIElement.h"
#include "framework/zui/ZUIManager.h"
#include "support/EngineFixture.h"

namespace game_testing {

// A fresh engine with a 1080 x 1920 canvas and every static holder reset, plus builders for the
// pieces most game tests need: the transition manager and popups over it.
class GameFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        framework::StaticState::ResetAll();
        BuildCanvas();
    }
    void TearDown() override {
        framework::StaticState::ResetAll();
        EngineFixture::TearDown();
    }

    // A new engine, for tests that walk rows which must not share state.
    void Restart() {
        framework::StaticState::ResetAll();
        engine.reset();
        engine = std::make_unique<engine::Engine>();
        BuildCanvas();
    }

    void Frame() { engine->Step(engine::Engine::FrameInterval); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void Seconds(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += engine::Engine::FrameInterval) Frame();
    }

    framework::zui::ZUIManager* Manager() {
        auto* manager = engine::GameObject::Create("ZUIManager")->AddComponent<framework::zui::ZUIManager>();
        manager->canvases.emplace_back(canvas->GetComponent<engine::ui::Canvas>());
        return manager;
    }

    // A popup object: an image, a holder whose one element slides in from the top in half a second,
    // and the popup component T, created after the holder as a scene would.
    template <typename T>
    T* MakePopup(const std::string& name, bool ignoreEventsOnInitialization = false) {
        engine::Engine::BuildScope build(*engine);
        engine::GameObject* object = engine::GameObject::Create(name, canvas);
        object->Transform().SetSizeDelta({800, 1000});
        object->AddComponent<engine::ui::Image>();
        auto* holder = object->AddComponent<framework::zui::Popup>();
        holder->ignoreEventsOnInitialization = ignoreEventsOnInitialization;
        engine::GameObject* body = engine::GameObject::Create(name + "Body", object);
        body->AddComponent<engine::ui::Image>();
        auto* element = body->AddComponent<framework::zui::UIElement>();
        element->hidingDuration = 0.5f;
        element->showingDuration = 0.5f;
        holder->animatedElements.emplace_back(element);
        return object->AddComponent<T>();
    }

    engine::GameObject* canvas = nullptr;

private:
    void BuildCanvas() {
        canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
        canvas->AddComponent<engine::ui::CanvasScaler>();
    }
};

}  // namespace game_testing
