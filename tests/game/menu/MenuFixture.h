#pragma once

#include <memory>
#include <set>
#include <string>

#include "engine/device/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "framework/zui/Popup.h"
#include "framework/zui/UIElement.h"
#include "game/app/SceneParameters.h"
#include "game/config/RemoteConfig.h"
#include "game/menu/MenuManager.h"
#include "game/player/User.h"
#include "game/player/UserManager.h"
#include "game/popups/BasePopup.h"
#include "game/icons/IconTables.h"
#include "game/scenes/RewardTemplates.h"
#include "game/scenes/Scenes.h"
#include "game/services/ads/ApplovinManager.h"
#include "tests/game/startup/GameFixture.h"

namespace game_test {

// The real menu scene over a player record, a level and a level catalogue the test chooses, with
// the settings cache and device store of the start-up fixture.
class MenuFixture : public GameFixture {
public:
    void SetUp() override {
        GameFixture::SetUp();
        Prepare();
    }
    // A fresh engine over its own data folder, so that rows share no saved marks.
    void FreshEngine(const std::string& name) {
        StopEngine();
        StartEngine(folder.Path() / name);
        Prepare();
    }
    void TearDown() override {
        game::RemoteConfig::SetService(nullptr);
        GameFixture::TearDown();
    }

    // A kept object with the player record's manager, as start-up leaves it.
    game::UserManager* MakeUser(const std::string& json = "") {
        auto* object = ::engine::GameObject::Create("UserManager");
        ::engine::DontDestroyOnLoad(object);
        auto* manager = object->AddComponent<game::UserManager>();
        manager->Init(json);
        return manager;
    }
    // A kept ad manager that was never started: no ad is ever ready.
    game::ApplovinManager* MakeAds() {
        auto* object = ::engine::GameObject::Create("ApplovinManager");
        ::engine::DontDestroyOnLoad(object);
        return object->AddComponent<game::ApplovinManager>();
    }
    // The configuration on its built-in defaults, the scenes and the templates they use.
    void Prepare() {
        game::RemoteConfig::SetService(&remote);
        game::RemoteConfig::GetRemoteData();
        game::RegisterScenes(engine->Scenes());
        game::RegisterIconTables();
        game::RegisterRewardTemplates();
    }
    // The catalogue as the remote "Levels" blob gives it.
    void UseCatalogue(const std::string& json) {
        remote.values["Levels"] = json;
        game::RemoteConfig::PrepareLevels();
    }

    // A catalogue of levels 1..last; the listed ones hard, the others easy.
    static std::string CatalogueJson(int last, const std::set<int>& hard = {}) {
        std::string levels;
        for (int n = 1; n <= last; ++n) {
            if (!levels.empty()) levels += ",";
            levels +=
                "\"" + std::to_string(n) + "\": {\"d\": " + (hard.count(n) ? "3" : "1") + ", \"ws\": []}";
        }
        return "{\"Meta\": {\"d\": 1}, \"Levels\": {" + levels + "}}";
    }

    // A popup of the menu scene, built before the scene starts so its transition manager finds it.
    game::BasePopup* MakePopup(const std::string& name) {
        ::engine::Engine::BuildScope build(*engine);
        auto* object = ::engine::GameObject::Create(name, engine->ActiveScene().FindRoot("App"));
        object->Transform().Stretch();
        object->AddComponent<::engine::ui::Image>();
        auto* holder = object->AddComponent<framework::zui::Popup>();
        ::engine::GameObject* body = ::engine::GameObject::Create("Body", object);
        body->AddComponent<::engine::ui::Image>();
        auto* element = body->AddComponent<framework::zui::UIElement>();
        element->showingDuration = 0.3f;
        element->hidingDuration = 0.3f;
        holder->animatedElements.emplace_back(element);
        return object->AddComponent<game::BasePopup>();
    }

    // Loads the menu; its controller starts on the next frame.
    game::MenuManager* LoadMenu() {
        engine->Scenes().LoadScene("Menu");
        return Menu();
    }
    game::MenuManager* Menu() const { return engine->FindObjectOfType<game::MenuManager>(true); }
    ::engine::GameObject* Find(const std::string& path) const {
        ::engine::GameObject* root = engine->ActiveScene().FindRoot("App");
        return root ? root->Find(path) : nullptr;
    }
    void Frames(int n) { engine->StepFrames(n); }
    void Seconds(double seconds) { engine->StepSeconds(seconds); }

    FakeRemoteConfig remote;
};

}  // namespace game_test
