#pragma once

#include <string>
#include <typeinfo>
#include <vector>

#include "engine/automation/UiQuery.h"
#include "engine/input/Input.h"
#include "game/app/App.h"
#include "game/level/SubmitButton.h"
#include "game/level/tutorial/DropTutorialStage.h"
#include "game/level/tutorial/HintButtonTutorialStage.h"
#include "game/level/tutorial/InitialTutorialState.h"
#include "game/level/tutorial/PassBoosterButtonTutorialStage.h"
#include "game/level/tutorial/StoreTutorialStage.h"
#include "game/level/tutorial/TutorialKeys.h"
#include "game/level/tutorial/TutorialManager.h"
#include "tests/game/level/LevelFixture.h"

namespace game_testing {

// The level scene with no tutorial stage seen yet, and a few levels at the stages' levels.
class TutorialFixture : public LevelFixture {
protected:
    static constexpr const char* LockKeys[] = {"InitialTutorialState", "DropTutorialStage",
                                               "StoreTutorialStage", "HintButtonTutorialStage",
                                               "ConnectionButtonTutorialStage",
                                               "PassBoosterButtonTutorialStage"};

    void SetUp() override {
        LevelFixture::SetUp();
        for (const char* key : game::tutorial_keys::All) store->Device().DeleteKey(key);
        AddLevel(5, {"g0", "g1", "g2", "g3"});
        AddLevel(10, {"g0", "g1", "g2", "g3"});
        AddLevel(14, {"g0", "g1", "g2", "g3"});
    }

    // The scene built on a level but not started, for tests that change it first.
    game::LevelManager* Build(int level) {
        manager = game::BuildLevelScreen();
        manager->testLevel = level;
        return manager;
    }
    // Leaves the scene and plays the level again on the same device.
    void Reopen(int level) {
        engine::Destroy(manager->GetGameObject().Parent());
        Frame();
        Play(level);
    }

    game::TutorialManager* Tutorial() const {
        return manager->GetGameObject().Parent()->GetComponentInChildren<game::TutorialManager>(true);
    }
    template <typename T>
    T* Stage() const {
        for (auto* stage : Tutorial()->GetGameObject().GetComponentsInChildren<T>(true)) {
            // Hint's stage is a Link stage too.
            if (typeid(*stage) == typeid(T) && !stage->IsDestroyed()) return stage;
        }
        return nullptr;
    }
    bool BackgroundOn() const { return Tutorial()->tutorialBackground->GetGameObject().ActiveInHierarchy(); }
    float BackgroundAlpha() const { return Tutorial()->tutorialBackground->GetColor().a; }
    int Key(const char* key) const { return store->Device().GetInt(key); }
    bool AnyLockHeld() const {
        for (const char* key : LockKeys) {
            if (game::App::IsHeld(key)) return true;
        }
        return false;
    }
    static bool Shown(const engine::Ref<framework::zui::UIElement>& message) {
        return message && message->GetGameObject().ActiveInHierarchy() && message->visible;
    }
    // The names of the stages showing a message, and "Store" while the coin button is pointed at.
    std::vector<std::string> Begun() const {
        std::vector<std::string> names;
        if (auto* s = Stage<game::InitialTutorialState>(); s && Shown(s->message)) names.push_back("walkthrough");
        if (auto* s = Stage<game::DropTutorialStage>(); s && Shown(s->message)) names.push_back("drop");
        if (auto* s = Stage<game::StoreTutorialStage>(); s && s->_coinButton->SortingOrder() == 201)
            names.push_back("store");
        if (auto* s = Stage<game::HintButtonTutorialStage>(); s && Shown(s->message)) names.push_back("hint");
        if (auto* s = Stage<game::ConnectionButtonTutorialStage>(); s && Shown(s->message)) names.push_back("link");
        if (auto* s = Stage<game::PassBoosterButtonTutorialStage>(); s && Shown(s->message)) names.push_back("skip");
        return names;
    }

    // A finger's tap at the object's centre, through the scene's input: covered objects miss it.
    void Press(engine::GameObject& object) {
        const engine::Vector2 at = engine::automation::UiQuery::ScreenRect(object).Center();
        engine::input::Input::QueuePointerDown(1, at);
        Frame();
        engine::input::Input::QueuePointerUp(1, at);
        Frame();
    }
    void Press(framework::BaseUIComponent& component) { Press(component.GetGameObject()); }

    // The first catalogue group's tiles on the board, in tile-list order.
    std::vector<game::Word*> FirstGroup() const { return OfGroup(0); }
};

}  // namespace game_testing
