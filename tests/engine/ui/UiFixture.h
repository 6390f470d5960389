/*
 * Gives each UI test a new engine with one canvas, and helpers that place child rectangles at
 * known coordinates. The engine is created before any object and is the only thing owned here; the
 * canvas and the objects made by the helpers are held as bare pointers.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/loop/Engine.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace uitest {

// A fresh engine with a 1080 x 1920 screen and one overlay canvas (scale 1) that hit-tests.
class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        engine = std::make_unique<engine::Engine>();
        canvasObject = engine::GameObject::Create("Canvas");
        canvas = canvasObject->AddComponent<engine::ui::Canvas>();
        canvasObject->AddComponent<engine::ui::GraphicRaycaster>();
        Refresh();
    }
    void TearDown() override {
        // The engine goes first, so that anything it logs while shutting down still meets the
        // quiet setting.
        engine.reset();
        engine::Log::ResetForTests();
    }

    void Refresh() { engine::ui::UiSystem::Current().Refresh(); }

    // A child rectangle placed by its bottom-left corner in its parent (anchors and pivot bottom-left).
    static engine::GameObject* Box(const std::string& name, engine::GameObject* parent, engine::Rect r) {
        engine::GameObject* o = engine::GameObject::Create(name, parent);
        auto& t = o->Transform();
        // With both anchors on one point the size delta is the full size, and with the pivot at
        // 0,0 the anchored position is the corner itself. {100, 100, 400, 40} thus covers x 100 to
        // 500 and y 100 to 140.
        t.SetAnchors({0, 0}, {0, 0});
        t.SetPivot({0, 0});
        t.SetAnchoredPosition({r.x, r.y});
        t.SetSizeDelta({r.width, r.height});
        return o;
    }
    static engine::ui::Image* ImageBox(const std::string& name, engine::GameObject* parent, engine::Rect r) {
        return Box(name, parent, r)->AddComponent<engine::ui::Image>();
    }

    // The member shares its name with the namespace. A name before :: is looked up without regard
    // to variables, so engine::Engine still resolves.
    std::unique_ptr<engine::Engine> engine;
    engine::GameObject* canvasObject = nullptr;
    engine::ui::Canvas* canvas = nullptr;
};

}  // namespace uitest
