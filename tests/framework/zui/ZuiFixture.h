#pragma once

#include <string>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/StaticState.h"
#include "framework/zui/UIElement.h"
#include "support/EngineFixture.h"

namespace zui_testing {

// A 1080 x 1920 canvas at scale 1 (its centre at 540, 960) and helpers to put elements on it.
class ZuiFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        framework::StaticState::ResetAll();
        canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
        canvas->AddComponent<engine::ui::CanvasScaler>();
    }
    void TearDown() override {
        framework::StaticState::ResetAll();
        EngineFixture::TearDown();
    }

    // Runs frames covering dt seconds, none longer than a quarter second (the engine caps a long
    // frame's scaled time).
    void Frame(double dt = engine::Engine::FrameInterval) {
        while (dt > 0.25 + 1e-9) {
            engine->Step(0.25);
            dt -= 0.25;
        }
        engine->Step(dt);
    }

    // A 200 x 100 panel with an image, centred on its parent unless moved.
    engine::GameObject* Panel(const std::string& name, engine::GameObject* parent = nullptr,
                              engine::Vector2 size = {200, 100}, engine::Vector2 at = {0, 0}) {
        engine::GameObject* object = engine::GameObject::Create(name, parent ? parent : canvas);
        object->Transform().SetSizeDelta(size);
        object->Transform().SetAnchoredPosition(at);
        object->AddComponent<engine::ui::Image>();
        return object;
    }
    // An element that only its owner drives, with linear motions of one second.
    framework::zui::UIElement* Element(const std::string& name, engine::GameObject* parent = nullptr) {
        auto* element = Panel(name, parent)->AddComponent<framework::zui::UIElement>();
        element->movementSection.hideType = framework::zui::MotionType::Linear;
        element->hidingDuration = 1;
        element->showingDuration = 1;
        return element;
    }

    // Counts the four events of an element, a group or a holder, in the order they come.
    struct Recorder {
        std::vector<std::string> events;
        int Count(const std::string& name) const {
            int n = 0;
            for (const auto& e : events) n += e == name;
            return n;
        }
    };
    void Record(framework::zui::ZUIElementBase& element, Recorder& recorder) {
        element.OnShow.Subscribe([&recorder] { recorder.events.push_back("OnShow"); });
        element.OnHide.Subscribe([&recorder] { recorder.events.push_back("OnHide"); });
        element.OnShowComplete.Subscribe([&recorder] { recorder.events.push_back("OnShowComplete"); });
        element.OnHideComplete.Subscribe([&recorder] { recorder.events.push_back("OnHideComplete"); });
    }

    engine::GameObject* canvas = nullptr;
};

}  // namespace zui_testing
