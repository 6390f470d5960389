/*
 * Fills a set of replaceable function hooks with defaults that read the game's own sources, and
 * gives services one place to call them. The constructor only installs the hooks; each source is
 * read when its hook is called, so callers see the value of that moment. Replacing a hook affects
 * the calls made after it. The device store is handled differently: it is created on first use and
 * then kept.
 */
#include "game/services/ServiceContext.h"

#include <stdexcept>

#include "engine/i18n/Localization.h"
#include "engine/loop/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "framework/serialization/PlayerPrefsDataStorage.h"
#include "game/app/App.h"
#include "game/app/SceneParameters.h"
#include "game/audio/GameAudioManager.h"
#include "game/clock/TimerController.h"
#include "game/config/Config.h"
#include "game/config/RemoteConfig.h"
#include "game/startup/DeviceStore.h"
#include "game/startup/FirebaseInitializer.h"
#include "game/startup/LoadingTimeTracker.h"

namespace game {

ServiceContext::ServiceContext(engine::Engine& engine) : _engine(engine) {
    // The pointer leads to this object's own member, so it must not outlive the context. Existence
    // is checked on each call, so the answer can change between calls.
    player = [this]() -> IPlayerRecord* { return UserRecord::Exists() ? &_userRecord : nullptr; };
    gameConfig = [](const std::string& key) { return RemoteConfig::GetGameConfig(key); };
    experiment = [](const std::string& name) {
        const auto experiments = RemoteConfig::Experiments();
        if (!experiments) return std::string();
        const auto it = experiments->find(name);
        return it != experiments->end() ? it->second : std::string();
    };
    // A missing product table and an unknown product both give nullopt. A product that is found
    // gives its Adjust text as it stands, even an empty one.
    productAttributionToken = [](const std::string& productId) -> std::optional<std::string> {
        const auto products = RemoteConfig::Products();
        const IAPProductJsonData* product = products ? products->Find(productId) : nullptr;
        return product ? std::optional<std::string>(product->Adjust) : std::nullopt;
    };
    // The texts are copied out, so the caller's vector does not depend on the config table.
    notificationTexts = [](const std::string& key) -> std::optional<std::vector<std::string>> {
        const std::vector<std::string>* texts = Config::NotificationTexts().Find(key);
        return texts ? std::optional<std::vector<std::string>>(*texts) : std::nullopt;
    };
    now = [] { return TimerController::Now(); };
    selectedDate = [] { return SceneParameters::selectedDate; };
    // The app's canvas wins. Otherwise the first root of the active scene that has a canvas itself
    // and is active is taken; a canvas deeper in the tree is not found.
    canvas = [this]() -> engine::ui::Canvas* {
        if (engine::ui::Canvas* found = App::GetCanvas()) return found;
        for (engine::GameObject* root : _engine.ActiveScene().Roots()) {
            auto* found = root->GetComponent<engine::ui::Canvas>();
            if (found && root->ActiveInHierarchy()) return found;
        }
        return nullptr;
    };
    backgroundMusic = [](bool play) {
        if (GameAudioManager* audio = GameAudioManager::Instance())
            audio->SetBackgroundAudio(play ? AudioCommand::Play : AudioCommand::Pause, false);
    };
    cloudInitialized = [] { return FirebaseInitializer::IsInitialized(); };
    startPushMessages = [] { FirebaseInitializer::StartNotification(); };
    startTimer = [](const std::string& name) { LoadingTimeTracker::StartTimer(name); };
    endTimer = [](const std::string& name) { return LoadingTimeTracker::EndTimer(name); };
}

ServiceContext::~ServiceContext() = default;

ServiceContext& ServiceContext::Current() {
    return engine::Engine::Current().GetSystem<ServiceContext>();
}

// Unlike Player(), this does not check the hook first: an emptied one throws
// std::bad_function_call.
int ServiceContext::GameConfig(const std::string& key) const {
    return gameConfig(key);
}

std::string ServiceContext::LanguageCode() const {
    return _engine.GetSystem<engine::i18n::Localization>().LanguageCode();
}

// Builds the default store only if none was set, so SetDeviceStore before the first call avoids
// creating it, and setting null brings the default back on the next call. A reference handed out
// earlier is valid only while something still owns that store.
framework::IDataStorage& ServiceContext::DeviceStore() {
    if (!_deviceStore)
        _deviceStore = std::make_shared<framework::PlayerPrefsDataStorage>(game::DeviceStore::Shared());
    return *_deviceStore;
}

// Replaces the hook completely, with no fallback to the remote values. The lambda owns the table:
// given only {"a", 3}, GameConfig("a") returns 3 and GameConfig("b") throws.
void ServiceContext::UseGameConfig(std::map<std::string, int> values) {
    gameConfig = [values = std::move(values)](const std::string& key) {
        const auto it = values.find(key);
        if (it == values.end()) throw std::out_of_range("GameConfig key '" + key + "' not found.");
        return it->second;
    };
}

}  // namespace game
